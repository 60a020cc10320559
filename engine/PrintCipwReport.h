#pragma once

#include <QString>

namespace vesk {

class LineSink;
struct NormState;

// Prints the CIPW page of the sample just computed (its sample number as stored in the
// sample table) as one job of 61 lines. Changes nothing in the state.
void PrintCipwReport(const NormState &s, const QString &sampleNumber, LineSink &printer);

} // namespace vesk
