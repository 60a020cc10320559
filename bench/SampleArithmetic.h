#pragma once

// The engine's arithmetic for one sample without tables, as the benchmarks time it: the
// yardstick that a run through the tables is measured against.

#include "engine/CationProportions.h"
#include "engine/NormSequence.h"
#include "engine/NormState.h"
#include "engine/SampleRecords.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"
#include "tests/support/ReferenceRockFile.h"

#include <vector>

namespace vesk::bench {

// The analysis of each reference rock.
inline std::vector<OxideWeights> referenceOxideWeights()
{
    std::vector<OxideWeights> analyses;
    for (const test::ReferenceRockSample &rock : test::referenceRockSamples()) {
        auto v = [&rock](const char *name) {
            return rock.oxides.value(QLatin1String(name)).toDouble();
        };
        analyses.push_back({v("SIO2"), v("TIO2"), v("ZRO2"), v("AL2O3"), v("CR2O3"),
                            v("FE2O3"), v("FEO"), v("MNO"), v("NIO"), v("MGO"), v("CAO"),
                            v("SRO"), v("BAO"), v("NA2O"), v("K2O"), v("P2O5"), v("LOI"),
                            v("H2OM"), v("SO3"), v("S"), v("CL"), v("F"), v("CO2"), 0});
    }
    return analyses;
}

// The chemistry, the steps of the norm that s.NormTypeCode names and the common tail, for
// the analysis in s.OxideWt.
inline void CalculateReadSample(NormState &s)
{
    OxidesToCations(s);
    CalcCationRatios(s);
    ScaleCationsToPercent(s);
    CalcWeightIndices(s);
    if (s.NormTypeCode == '0')
        RunCipwSteps(s);
    else
        RunMesoSteps(s);
    RunCommonTail(s);
}

// A whole sample's arithmetic for `analysis`.
inline void CalculateSample(NormState &s, const OxideWeights &analysis)
{
    ClearNormMinerals(s);
    SetRatioPresets(s);
    s.OxideWt = analysis;
    SumOxideTotal(s);
    CalculateReadSample(s);
}

} // namespace vesk::bench
