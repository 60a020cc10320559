#pragma once

#include "engine/NormState.h"

namespace vesk {

// Each diagram sets its six coordinates (per cent, cation norm and weight norm) or leaves
// them all 0 when its test fails.

// Quartz - albite - orthoclase, only for a norm without feldspathoids.
void CalcQzAbOrDiagram(NormState &s);

// Quartz - nepheline - kaliophilite, from the Si, Na and K that the felsic minerals hold.
void CalcQzNeKsDiagram(NormState &s);

// Anorthite - albite - orthoclase.
void CalcAnAbOrDiagram(NormState &s);

} // namespace vesk
