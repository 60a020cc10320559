#pragma once

#include <QString>

namespace vesk {

class LineSink;
struct NormState;

// Prints the Mesonorm page of the sample just computed (its sample number as stored in the
// sample table) as one job of 64 lines; the same page serves both Mesonorm variants.
// Changes nothing in the state.
void PrintMesoReport(const NormState &s, const QString &sampleNumber, LineSink &printer);

} // namespace vesk
