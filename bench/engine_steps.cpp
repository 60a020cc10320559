// The engine's arithmetic for one sample, without tables or printing: the chemistry, the
// norm's steps and the common tail, over the reference rock analyses in turn.

#include "engine/CationProportions.h"
#include "engine/NormSequence.h"
#include "engine/NormState.h"
#include "engine/SampleRecords.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"
#include "tests/support/ReferenceRockFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using vesk::NormState;
using vesk::OxideWeights;

std::vector<OxideWeights> referenceAnalyses()
{
    std::vector<OxideWeights> analyses;
    for (const vesk::test::ReferenceRockSample &rock : vesk::test::referenceRockSamples()) {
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

void RunSteps(benchmark::State &state, char normTypeCode)
{
    const std::vector<OxideWeights> analyses = referenceAnalyses();
    if (analyses.empty()) {
        state.SkipWithError("reference analyses not found");
        return;
    }
    NormState s;
    s.NormTypeCode = normTypeCode;
    s.RecalcTo100 = true;
    std::size_t next = 0;
    for (auto _ : state) {
        vesk::ClearNormMinerals(s);
        vesk::SetRatioPresets(s);
        s.OxideWt = analyses[next];
        next = (next + 1) % analyses.size();
        vesk::SumOxideTotal(s);
        vesk::OxidesToCations(s);
        vesk::CalcCationRatios(s);
        vesk::ScaleCationsToPercent(s);
        vesk::CalcWeightIndices(s);
        if (normTypeCode == '0')
            vesk::RunCipwSteps(s);
        else
            vesk::RunMesoSteps(s);
        vesk::RunCommonTail(s);
        benchmark::DoNotOptimize(s.WTOTAL);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CipwStepsPerSample(benchmark::State &state)
{
    RunSteps(state, '0');
}

void BM_MesoPxStepsPerSample(benchmark::State &state)
{
    RunSteps(state, '1');
}

void BM_MesoHbStepsPerSample(benchmark::State &state)
{
    RunSteps(state, '2');
}

} // namespace

BENCHMARK(BM_CipwStepsPerSample);
BENCHMARK(BM_MesoPxStepsPerSample);
BENCHMARK(BM_MesoHbStepsPerSample);

BENCHMARK_MAIN();
