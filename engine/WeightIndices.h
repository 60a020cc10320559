#pragma once

#include "engine/NormState.h"

namespace vesk {

// Indices of the analysis in wt % (only above 10 wt %) and Watson and Harrison's M from the
// cation per cents (for every sample).
void CalcWeightIndices(NormState &s);

// Chemical index of alteration, A/CNK and the Debon and Lefort parameters; runs after the
// norm's steps because it needs the Ca bound in accessory minerals.
void CalcAlterationIndices(NormState &s);

} // namespace vesk
