#pragma once

namespace vesk {

struct NormState;

// Silica-deficiency steps. The allocation steps lower Si without checking that enough is left;
// when Si ends below 0 the drivers call these in their norm's order, each only while Si is
// still negative. A step turns a silica-richer mineral into a poorer one and gives the silica
// set free back to Si: either part of the mineral covers the whole deficiency (Si becomes 0),
// or all of it is converted and the rest of the deficiency is left to the next step.
// Each step assumes Si < 0 on entry; it does not test it.

void DesilicateHypersthene(NormState &s);
void DesilicateSphene(NormState &s);
void DesilicateAlbite(NormState &s);
void DesilicateOrthoclase(NormState &s);
void DesilicateWollastonite(NormState &s);
void DesilicateDiopside(NormState &s);
void DesilicateLeucite(NormState &s);

// Mesonorm reactions of two minerals: the scarcer one is tested against the deficiency.
void DesilicateActinolite(NormState &s);
void DesilicateOlivine(NormState &s);

} // namespace vesk
