#pragma once

#include "engine/NormState.h"

namespace vesk {

// Clears the mineral amounts, their weights, both totals and CHEMINDALT before a sample. The
// end members, sums, ratios and ternary coordinates are left alone: every sample that gets a
// norm computes them again before anything reads them.
void ClearNormMinerals(NormState &s);

// The weight norm (wt %) from the cation norm, the end members of diopside, hypersthene and
// olivine, and the plagioclase sums.
void CalcMineralWeights(NormState &s);

// An of plagioclase, Fa of olivine and En of hypersthene in both norms.
void CalcMineralRatios(NormState &s);

void CalcDifferentiationIndex(NormState &s);

// Salic and femic sums and the totals of both norms.
void CalcNormTotals(NormState &s);

// Scales the weight norm to a total of 100 and recomputes what depends on it.
void RecalcWeightNormTo100(NormState &s);

} // namespace vesk
