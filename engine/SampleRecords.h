#pragma once

#include "platform/dataset/NumberPlaces.h"

namespace vesk {

struct NormState;
class TdmVsk;

// The 13 ratios that keep 1.0 for a sample where their formula's guard fails.
void SetRatioPresets(NormState &s);

// OxideWt.TOTAL from the 23 analysis values: the major oxides and LOI, H2O-, CO2 first, then
// the minor constituents, each group in its fixed order.
void SumOxideTotal(NormState &s);

// Brings the current sample of cdsNormChem into OxideWt (an empty field counts as 0), sets
// the ratio presets and writes the oxide total back to the sample's TOTAL. Values are taken
// as they are: negative values and totals above 100 are accepted.
void ReadAnalysis(NormState &s, TdmVsk &dm, const NumberPlaces &analysisPlaces);
// ReadAnalysis without writing the total back: the sample's table is left as it is.
void ReadAnalysisValues(NormState &s, const NumberPlaces &analysisPlaces);

// The 23 analysis fields of cdsNormChem that ReadAnalysis reads, looked up once for a run's
// many samples.
NumberPlaces AnalysisPlaces(TdmVsk &dm);

} // namespace vesk
