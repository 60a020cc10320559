// Load and save of a sample table in the data-packet format, at several sizes, to show that
// the cost grows linearly with the number of samples.
#include "QtBenchmarkMain.h"

#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using vesk::TdmVsk;

void fillSamples(TdmVsk &dm, int count)
{
    dm.cdsNormChem.open();
    dm.cdsNormChem.disableControls();
    const int fields = vesk::TableFieldNames::analysis().size();
    for (int i = 0; i < count; ++i) {
        dm.cdsNormChem.append();
        dm.cdsNormChemSAMPLENUM.setString(QStringLiteral("S%1").arg(i));
        for (int f = 1; f <= fields; ++f)
            dm.cdsNormChem.field(f).setDouble(0.37 * f + i * 1e-3);
        dm.cdsNormChem.post();
    }
    dm.cdsNormChem.enableControls();
}

void BM_SaveSamples(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NormChem.xml"));
    TdmVsk dm;
    fillSamples(dm, static_cast<int>(state.range(0)));
    for (auto _ : state)
        dm.cdsNormChem.saveToFile(path);
    state.SetComplexityN(state.range(0));
}

void BM_LoadSamples(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NormChem.xml"));
    {
        TdmVsk dm;
        fillSamples(dm, static_cast<int>(state.range(0)));
        dm.cdsNormChem.saveToFile(path);
    }
    TdmVsk dm;
    for (auto _ : state) {
        dm.cdsNormChem.loadFromFile(path);
        benchmark::DoNotOptimize(dm.cdsNormChem.recordCount());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SaveSamples)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadSamples)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
