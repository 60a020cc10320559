#pragma once

namespace vesk {

struct NormState;

// The fixed step lists of the norms, run for a sample whose oxide total exceeds 10 wt % once
// its cations are normalised. They touch only the calculation state, so they can be run and
// measured without the tables.

// CaCorrection := 0, then the CIPW allocation, silica-deficiency and quartz steps.
void RunCipwSteps(NormState &s);

// CaCorrection := 0, then the Mesonorm steps; NormTypeCode '2' forms actinolite (biotite and
// hornblende), any other code wollastonite, hypersthene and diopside (biotite and pyroxene).
void RunMesoSteps(NormState &s);

// Weight norm, ratios, totals, the optional recalculation to 100 %, ternary coordinates and
// alteration indices: the same for every norm.
void RunCommonTail(NormState &s);

} // namespace vesk
