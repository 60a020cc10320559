#pragma once

namespace vesk {

class NormHost;
class TdmVsk;
struct NormState;

// What the user chose on the page "Control" before pressing "Calculate".
struct CalculationOptions
{
    bool recalculateTo100 = false;
    char normTypeCode = '0'; // '0' CIPW, '1' Mesonorm bi + px, '2' Mesonorm bi + hb
};

// Runs the chosen norm over every sample: options and report headings into the state, the
// norm's driver, then the results and the samples back to their first record and the status
// text cleared. An error of the run ends it there and reaches the caller; what was stored
// before it stays.
void RunCalculation(const CalculationOptions &options, NormState &s, TdmVsk &dm, NormHost &host);

} // namespace vesk
