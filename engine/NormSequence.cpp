/*
 * Runs a sample's calculation as fixed lists of step functions over one NormState, each step
 * reading and changing the state that earlier steps left. A caller runs RunCipwSteps or
 * RunMesoSteps and then RunCommonTail. The order inside each list is the allocation order, since
 * each step works on the residue the steps before it left.
 */
#include "engine/NormSequence.h"

#include "engine/FerromagnesianAllocation.h"
#include "engine/MineralAllocation.h"
#include "engine/NormState.h"
#include "engine/SilicaDeficiency.h"
#include "engine/TernaryCoordinates.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"

#include <initializer_list>

namespace vesk {

namespace {

using Step = void (*)(NormState &);

// Calls every step in list order, with no test between them.
void RunSteps(NormState &s, std::initializer_list<Step> steps)
{
    for (const Step step : steps)
        step(s);
}

// Each silica-deficiency step runs only while silica is still short, tested afresh before
// each one, so the sequence stops converting once a step has made up the deficiency.
void RunWhileSilicaShort(NormState &s, std::initializer_list<Step> steps)
{
    for (const Step step : steps) {
        // The test reads the silica residue left by the previous step. Once Si is zero or above,
        // every remaining step in the list is skipped.
        if (s.CationWork.Si < 0)
            step(s);
    }
}

} // namespace

void RunCipwSteps(NormState &s)
{
    // The state carries values over from the previous sample, so the correction starts again from
    // zero here.
    s.CaCorrection = 0;
    RunSteps(s, {AllocApatite, AllocHalite, AllocThenardite, AllocPyrite, AllocChromite,
                 AllocIlmenite, AllocFluorite, AllocCalcite, AllocZircon, AllocOrthoclase,
                 AllocAlbite, AllocAnorthite, AllocAcmite, AllocSphene, AllocMagnetite,
                 PoolFerromagnesian, AllocWollastoniteHypersthene});
    // Diopside is allocated only when the wollastonite–hypersthene step has left hypersthene above
    // zero.
    if (s.HY > 0)
        AllocDiopside(s);
    RunWhileSilicaShort(s, {DesilicateHypersthene, DesilicateSphene, DesilicateAlbite,
                            DesilicateOrthoclase, DesilicateWollastonite, DesilicateDiopside,
                            DesilicateLeucite});
    AllocQuartz(s);
}

void RunMesoSteps(NormState &s)
{
    s.CaCorrection = 0;
    RunSteps(s, {AllocCalcite, AllocApatite, AllocFluorite, AllocHalite, AllocThenardite,
                 AllocPyrite, AllocChromite, AllocZircon, AllocSphene, AllocOrthoclase,
                 AllocAlbite, AllocAnorthite, AllocRiebeckite, AllocMagnetite,
                 PoolFerromagnesian, AllocBiotite});
    // Any code other than '2', '0' included, takes the pyroxene branch.
    if (s.NormTypeCode == '2') {
        AllocActinolite(s);
    } else {
        AllocWollastoniteHypersthene(s);
        AllocDiopside(s);
    }
    RunWhileSilicaShort(s, {DesilicateActinolite, DesilicateHypersthene, DesilicateOlivine,
                            DesilicateAlbite});
    AllocQuartz(s);
    SumHornblende(s);
}

void RunCommonTail(NormState &s)
{
    CalcMineralWeights(s);
    CalcMineralRatios(s);
    CalcDifferentiationIndex(s);
    CalcNormTotals(s);
    // The recalculation comes after the totals and before the diagrams and indices, so those later
    // steps see the recalculated state when the option is on.
    if (s.RecalcTo100)
        RecalcWeightNormTo100(s);
    CalcAnAbOrDiagram(s);
    CalcQzNeKsDiagram(s);
    CalcQzAbOrDiagram(s);
    CalcAlterationIndices(s);
}

} // namespace vesk
