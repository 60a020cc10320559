// A detail read after each record that its table gains, every record of a key the table
// already holds, on a table of many keys: the detail's index links one record at a time. The
// first count of keys sits where one more key would need a larger slot table, the second
// does not; the two cost the same per record.
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <benchmark/benchmark.h>

namespace {

using vesk::ColumnDef;
using vesk::Dataset;
using vesk::Field;
using vesk::Layout;

constexpr int RecordsGained = 2000;

void BM_DetailReadAfterEachRecordOfAKnownKey(benchmark::State &state)
{
    const auto keys = static_cast<int>(state.range(0));
    const Layout layout{ColumnDef::text(QStringLiteral("K"), 15), ColumnDef::number(QStringLiteral("N"))};
    Dataset table;
    table.setDefaultLayout(layout);
    table.open();
    const Field key = table.fieldByName(QStringLiteral("K"));
    for (int i = 0; i < keys; ++i) {
        table.append();
        key.setString(QStringLiteral("K%1").arg(i));
        table.post();
    }
    Dataset master;
    master.setDefaultLayout(layout);
    master.open();
    master.append();
    master.post();
    vesk::DataSource source;
    source.setDataset(&master);
    Dataset detail;
    detail.cloneCursor(table);
    detail.setIndexFieldNames(QStringLiteral("K"));
    detail.setMasterSource(&source);
    detail.setMasterFields(QStringLiteral("K"));
    const Field masterKey = master.fieldByName(QStringLiteral("K"));
    benchmark::DoNotOptimize(detail.recordCount()); // the index of the keys there are, built once
    for (auto _ : state) {
        for (int i = 0; i < RecordsGained; ++i) {
            table.append();
            key.setString(QStringLiteral("K5"));
            table.post();
            master.edit();
            masterKey.setString(i % 2 == 0 ? QStringLiteral("K5") : QStringLiteral("K6"));
            master.post();
            benchmark::DoNotOptimize(detail.recordCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * RecordsGained);
}

} // namespace

BENCHMARK(BM_DetailReadAfterEachRecordOfAKnownKey)
    ->Arg((1 << 18) - 1)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
