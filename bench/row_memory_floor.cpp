// The least that storing a CIPW run's rows can cost on this machine: per sample, the words its
// tables take (a result row of 94, a cation row of 18, the sample's earlier version of 2: a
// run over the reference samples), copied from the cache into fresh row memory as a table
// gets it, with nothing else done. BM_StepsAndRunRowsOnly adds the engine's steps for each
// sample (bench/engine_steps.cpp) before its rows are stored, in one loop, so that the two
// compete for the cache as they do in a run: whatever a run through the tables does besides,
// it costs at least this.
#include "engine/CationProportions.h"
#include "engine/NormSequence.h"
#include "engine/NormState.h"
#include "engine/SampleRecords.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"
#include "platform/dataset/RowBlocks.h"
#include "tests/support/ReferenceRockFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<std::size_t, 3> wordsPerSample{94, 18, 2};

std::vector<vesk::OxideWeights> referenceAnalyses()
{
    std::vector<vesk::OxideWeights> analyses;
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

// The CIPW steps of one sample, as bench/engine_steps.cpp times them.
void RunCipwStepsOn(vesk::NormState &s, const vesk::OxideWeights &analysis)
{
    vesk::ClearNormMinerals(s);
    vesk::SetRatioPresets(s);
    s.OxideWt = analysis;
    vesk::SumOxideTotal(s);
    vesk::OxidesToCations(s);
    vesk::CalcCationRatios(s);
    vesk::ScaleCationsToPercent(s);
    vesk::CalcWeightIndices(s);
    vesk::RunCipwSteps(s);
    vesk::RunCommonTail(s);
}

template <bool WithSteps>
void StoreRows(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<vesk::OxideWeights> analyses = referenceAnalyses();
    if (WithSteps && analyses.empty()) {
        state.SkipWithError("reference analyses not found");
        return;
    }
    vesk::NormState s;
    s.NormTypeCode = '0';
    s.RecalcTo100 = true;
    // The rows' words come from the calculation's own memory, as a run's rows do.
    static_assert(sizeof(vesk::NormState) >= wordsPerSample[0] * sizeof(std::uint64_t));
    const auto *source = reinterpret_cast<const std::byte *>(&s);
    for (auto _ : state) {
        // One store per table, as a run has.
        std::array<vesk::RowBlocks, wordsPerSample.size()> tables;
        for (std::size_t sample = 0; sample < count; ++sample) {
            if constexpr (WithSteps)
                RunCipwStepsOn(s, analyses[sample % analyses.size()]);
            for (std::size_t t = 0; t < tables.size(); ++t) {
                std::uint64_t *row = tables[t].allocate(wordsPerSample[t]);
                std::memcpy(row, source, wordsPerSample[t] * sizeof(std::uint64_t));
                benchmark::DoNotOptimize(row);
            }
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (vesk::RowBlocks &table : tables)
            table.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_StoreRunRowsOnly(benchmark::State &state)
{
    StoreRows<false>(state);
}

void BM_StepsAndRunRowsOnly(benchmark::State &state)
{
    StoreRows<true>(state);
}

} // namespace

BENCHMARK(BM_StoreRunRowsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StepsAndRunRowsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
