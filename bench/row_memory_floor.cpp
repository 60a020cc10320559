// The least that storing a CIPW run's rows can cost on this machine: per sample, the words its
// tables take (a result row of 94, a cation row of 18, the sample's earlier version of 2: a
// run over the reference samples), copied from the cache into fresh row memory as a table
// gets it, with nothing else done. A run through the tables costs at least this plus the
// engine's steps (bench/engine_steps.cpp).
#include "platform/dataset/RowBlocks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::array<std::size_t, 3> wordsPerSample{94, 18, 2};

void BM_StoreRunRowsOnly(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::array<std::uint64_t, 94> source{};
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0x3FD0000000000000ull + i;
    for (auto _ : state) {
        // One store per table, as a run has.
        std::array<vesk::RowBlocks, wordsPerSample.size()> tables;
        for (std::size_t sample = 0; sample < count; ++sample) {
            for (std::size_t t = 0; t < tables.size(); ++t) {
                std::uint64_t *row = tables[t].allocate(wordsPerSample[t]);
                source[0] = sample;
                std::memcpy(row, source.data(), wordsPerSample[t] * sizeof(std::uint64_t));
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

} // namespace

BENCHMARK(BM_StoreRunRowsOnly)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
