#pragma once

namespace vesk {

struct NormState;

// The mineral allocation steps shared by the CIPW norm and the two Mesonorms. Each step hands
// cation per cent from the CationWork reservoirs to one mineral (or a pair) and touches nothing
// but the calculation state. Amounts are in cation units: one unit per cation per cent the
// mineral takes, S, Cl, F and C counting like cations. Reservoirs are never clamped: what a
// step overdraws stays negative as the sample's residue.

void AllocApatite(NormState &s);
void AllocHalite(NormState &s);
void AllocThenardite(NormState &s);
void AllocPyrite(NormState &s);
void AllocChromite(NormState &s);
void AllocIlmenite(NormState &s);
void AllocFluorite(NormState &s);
void AllocCalcite(NormState &s);
void AllocZircon(NormState &s);
void AllocOrthoclase(NormState &s);
void AllocAlbite(NormState &s);
void AllocAnorthite(NormState &s);
void AllocAcmite(NormState &s);
void AllocSphene(NormState &s);
void AllocMagnetite(NormState &s);
void AllocRiebeckite(NormState &s);

// Last step of every norm: the silica that is left becomes quartz.
void AllocQuartz(NormState &s);

} // namespace vesk
