// The table store alone, shaped like the rows of a norm run: appending result rows of 150
// columns (two texts, about half the numbers zero) to a table without a change log, and
// giving every sample of a logged table its total (one number of a row that was null).
#include "platform/dataset/RecordStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vesk::ColumnDef;
using vesk::Layout;
using vesk::RecordBuffer;
using vesk::RecordStore;

Layout layoutOf(int texts, int numbers)
{
    Layout layout;
    for (int t = 0; t < texts; ++t)
        layout.push_back(ColumnDef::text(QStringLiteral("T%1").arg(t), 20));
    for (int n = 0; n < numbers; ++n)
        layout.push_back(ColumnDef::number(QStringLiteral("N%1").arg(n)));
    return layout;
}

void fillRow(const RecordStore &store, RecordBuffer &row, int record)
{
    store.clearBuffer(row);
    for (std::size_t t = 0; t < row.texts.size(); ++t) {
        row.texts[t] = QStringLiteral("S%1").arg(record);
        row.nulls[t] = 0;
    }
    for (std::size_t n = 0; n < row.numbers.size(); ++n) {
        row.numbers[n] = (n + static_cast<std::size_t>(record)) % 2 == 0 ? 0.0 : 0.37 * static_cast<double>(n + 1);
        row.nulls[row.texts.size() + n] = 0;
    }
}

void BM_AppendResultRows(benchmark::State &state)
{
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<RecordStore>(layoutOf(2, 148));
        store->setLogChanges(false);
        RecordBuffer row;
        state.ResumeTiming();
        for (int r = 0; r < rows; ++r) {
            fillRow(*store, row, r);
            store->insert(row);
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_LoggedTotalOfEachSample(benchmark::State &state)
{
    const auto rows = static_cast<int>(state.range(0));
    constexpr int Numbers = 24;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<RecordStore>(layoutOf(1, Numbers));
        RecordBuffer row;
        for (int r = 0; r < rows; ++r) {
            fillRow(*store, row, r);
            row.nulls[Numbers] = 1; // the total, not yet calculated
            row.numbers[Numbers - 1] = 0.0;
            store->insert(row);
        }
        state.ResumeTiming();
        for (int r = 0; r < rows; ++r) {
            // As a table's edit gives it: only the total is written.
            store->clearBuffer(row, RecordBuffer::Unread);
            row.numbers[Numbers - 1] = 99.5 + r * 1e-6;
            row.nulls[Numbers] = 0;
            store->update(r, row);
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_AppendResultRows)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoggedTotalOfEachSample)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
