// The least that storing a CIPW run's rows can cost on this machine: per sample, the words its
// tables take (a result row of 94, a cation row of 18, the sample's earlier version of 2: a
// run over the reference samples), copied from the cache into fresh row memory as a table
// gets it, with nothing else done. BM_StepsAndRunRowsOnly adds the engine's steps for each
// sample (bench/engine_steps.cpp) before its rows are stored, in one loop, so that the two
// compete for the cache as they do in a run: whatever a run through the tables does besides,
// it costs at least this.
#include "SampleArithmetic.h"
#include "platform/dataset/RowBlocks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::array<std::size_t, 3> wordsPerSample{94, 18, 2};

template <bool WithSteps>
void StoreRows(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<vesk::OxideWeights> analyses = vesk::bench::referenceOxideWeights();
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
                vesk::bench::CalculateSample(s, analyses[sample % analyses.size()]);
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
