#pragma once

#include "engine/NormState.h"

namespace vesk {

// The analysis in wt % to cation proportions, the de la Roche parameters and millications.
void OxidesToCations(NormState &s);

// Molar and element-mass ratios of the unnormalised proportions; a ratio whose guard fails
// keeps the 1.0 that the sample reading set, unless it is one of the two that become 0.
void CalcCationRatios(NormState &s);

// Cation per cent: the proportions other than Cr scaled to 100, Cr scaled with the same
// factor; Mn and Ni merged into Fe2, Sr and Ba into Ca for the allocation steps. This is the
// arithmetic of the normalisation; the driver then writes the cation record of the sample.
void ScaleCationsToPercent(NormState &s);

} // namespace vesk
