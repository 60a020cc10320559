#pragma once

#include "engine/NormState.h"

namespace vesk {

class TdmVsk;

// The analysis in wt % to cation proportions, the de la Roche parameters and millications.
void OxidesToCations(NormState &s);

// Molar and element-mass ratios of the unnormalised proportions; a ratio whose guard fails
// keeps the 1.0 that the sample reading set, unless it is one of the two that become 0.
void CalcCationRatios(NormState &s);

// Cation per cent: the proportions other than Cr scaled to 100, Cr scaled with the same
// factor; Mn and Ni merged into Fe2, Sr and Ba into Ca for the allocation steps; then the
// current sample's cation record is written.
void NormaliseCations(NormState &s, TdmVsk &dm);

// The arithmetic of NormaliseCations, without the table.
void ScaleCationsToPercent(NormState &s);

// Writes the cation per cents to the current sample's record of the cation table, appending
// the record when the sample has none (it takes its SAMPLENUM from the link).
void WriteCationRecord(const NormState &s, TdmVsk &dm);

} // namespace vesk
