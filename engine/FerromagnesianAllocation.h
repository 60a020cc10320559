#pragma once

namespace vesk {

struct NormState;

// Ferromagnesian steps: they draw on the Fe2 + Mg pool that PoolFerromagnesian forms once
// every Fe2-consuming accessory has run.
void PoolFerromagnesian(NormState &s);
void AllocWollastoniteHypersthene(NormState &s);
void AllocDiopside(NormState &s);
void AllocBiotite(NormState &s);
void AllocActinolite(NormState &s);
void SumHornblende(NormState &s);

} // namespace vesk
