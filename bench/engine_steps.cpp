// The engine's arithmetic for one sample, without tables or printing: the chemistry, the
// norm's steps and the common tail, over the reference rock analyses in turn.

#include "SampleArithmetic.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using vesk::NormState;
using vesk::OxideWeights;

void RunSteps(benchmark::State &state, char normTypeCode)
{
    const std::vector<OxideWeights> analyses = vesk::bench::referenceOxideWeights();
    if (analyses.empty()) {
        state.SkipWithError("reference analyses not found");
        return;
    }
    NormState s;
    s.NormTypeCode = normTypeCode;
    s.RecalcTo100 = true;
    std::size_t next = 0;
    for (auto _ : state) {
        vesk::bench::CalculateSample(s, analyses[next]);
        next = (next + 1) % analyses.size();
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
