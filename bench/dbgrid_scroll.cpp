// What scrolling the sample grid costs: the cells of one screenful read through the grid
// model at positions spread over the whole table, and the one reset that a bulk change of
// the table sends. Several table sizes show that neither grows with the number of records.
#include "QtBenchmarkMain.h"

#include "platform/dbcontrols/DbGridModel.h"
#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int visibleRows = 40;

std::unique_ptr<vesk::TdmVsk> makeSamples(int samples)
{
    auto dm = std::make_unique<vesk::TdmVsk>();
    dm->cdsNormChem.open();
    dm->cdsNormChem.disableControls();
    const int fields = vesk::TableFieldNames::analysis().size();
    for (int i = 0; i < samples; ++i) {
        dm->cdsNormChem.append();
        dm->cdsNormChemSAMPLENUM.setString(QStringLiteral("S%1").arg(i));
        for (int f = 1; f <= fields; ++f)
            dm->cdsNormChem.field(f).setDouble(0.37 * f + i * 1e-4);
        dm->cdsNormChem.post();
    }
    dm->cdsNormChem.enableControls();
    return dm;
}

void BM_ScreenfulAtRandomPositions(benchmark::State &state)
{
    const auto dm = makeSamples(static_cast<int>(state.range(0)));
    vesk::DbGridModel model(&dm->dsNormChem);
    const int rows = model.rowCount();
    std::srand(7);
    for (auto _ : state) {
        const int top = std::rand() % (rows - visibleRows);
        for (int row = top; row < top + visibleRows; ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
        }
    }
    state.SetItemsProcessed(state.iterations() * visibleRows * model.columnCount());
}

void BM_NoticeOfBulkChange(benchmark::State &state)
{
    const auto dm = makeSamples(static_cast<int>(state.range(0)));
    vesk::DbGridModel model(&dm->dsNormChem);
    for (auto _ : state) {
        dm->cdsNormChem.disableControls();
        dm->cdsNormChem.last();
        dm->cdsNormChem.deleteRecord();
        dm->cdsNormChem.append();
        dm->cdsNormChemSAMPLENUM.setString(QStringLiteral("again"));
        dm->cdsNormChem.post();
        dm->cdsNormChem.enableControls();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

} // namespace

BENCHMARK(BM_ScreenfulAtRandomPositions)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoticeOfBulkChange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return vesk::bench::runQtBenchmarks<QApplication>(argc, argv);
}
