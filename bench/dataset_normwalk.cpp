// A walk over the sample table shaped like a norm run: each sample is read and edited, its
// cation record is found through the link (or appended), and one result record of 150
// columns is appended while the per-sample results view follows along. Several sizes show
// that the cost grows linearly with the number of samples.
#include "QtBenchmarkMain.h"

#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using vesk::Field;
using vesk::TdmVsk;

std::unique_ptr<TdmVsk> makeModule(int samples)
{
    auto dm = std::make_unique<TdmVsk>();
    dm->cdsNormChem.open();
    const int fields = vesk::TableFieldNames::analysis().size();
    for (int i = 0; i < samples; ++i) {
        dm->cdsNormChem.append();
        dm->cdsNormChemSAMPLENUM.setString(QStringLiteral("S%1").arg(i));
        for (int f = 1; f <= fields; ++f)
            dm->cdsNormChem.field(f).setDouble(0.37 * f);
        dm->cdsNormChem.post();
    }
    dm->buildLinkedResultsView();
    return dm;
}

void normRun(TdmVsk &dm)
{
    std::vector<Field> oxides;
    for (const QString &name : vesk::TableFieldNames::analysis())
        oxides.push_back(dm.cdsNormChem.fieldByName(name));
    std::vector<Field> cations;
    for (const QString &name : vesk::TableFieldNames::cations())
        cations.push_back(dm.cdsNormsCat.fieldByName(name));
    std::vector<Field> results;
    for (const QString &name : vesk::TableFieldNames::results())
        results.push_back(dm.cdsNormsMin.fieldByName(name));

    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
        double total = 0.0;
        for (const Field &oxide : oxides)
            total += oxide.toDouble();
        dm.cdsNormChem.edit();
        dm.cdsNormChemTOTAL.setDouble(total);
        dm.cdsNormChem.post();

        if (dm.cdsNormsCat.recordCount() <= 0)
            dm.cdsNormsCat.append();
        else
            dm.cdsNormsCat.edit();
        for (const Field &cation : cations)
            cation.setDouble(total / 21.0);
        dm.cdsNormsCatTOTAL.setDouble(total);
        dm.cdsNormsCat.post();

        dm.cdsNormsMin.append();
        dm.cdsNormsMinNORMTYPE.setString(QStringLiteral("CIPW"));
        dm.cdsNormsMinSAMPLENUM.setString(dm.cdsNormChemSAMPLENUM.toString());
        double value = 0.0;
        for (const Field &result : results)
            result.setDouble(value += 0.5);
        dm.cdsNormsMin.post();
    }
}

void BM_NormRunWalk(benchmark::State &state)
{
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto dm = makeModule(samples);
        state.ResumeTiming();
        normRun(*dm);
        state.PauseTiming();
        dm.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// A second run over the same samples: every cation record now exists and is edited.
void BM_NormRunWalkAgain(benchmark::State &state)
{
    const int samples = static_cast<int>(state.range(0));
    auto dm = makeModule(samples);
    normRun(*dm);
    for (auto _ : state)
        normRun(*dm);
    state.SetComplexityN(state.range(0));
}

// The Empty command after a run: every sample and then every cation record (the detail shown
// whole by clearing its master) is deleted from the last towards the first.
void deleteAll(vesk::Dataset &table)
{
    if (table.recordCount() <= 0)
        return;
    table.last();
    do {
        table.deleteRecord();
        table.next();
    } while (!table.bof());
}

void BM_EmptySamplesAndCations(benchmark::State &state)
{
    const int samples = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto dm = makeModule(samples);
        normRun(*dm);
        state.ResumeTiming();
        deleteAll(dm->cdsNormChem);
        dm->cdsNormsCat.setMasterSource(nullptr);
        dm->cdsNormsCat.setMasterFields(QString());
        deleteAll(dm->cdsNormsCat);
        dm->cdsNormsCat.setMasterSource(&dm->dsNormChem);
        dm->cdsNormsCat.setMasterFields(QStringLiteral("SAMPLENUM"));
        deleteAll(dm->cdsNormsMin);
        state.PauseTiming();
        dm.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_NormRunWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Iterations(2);
BENCHMARK(BM_NormRunWalkAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Iterations(2);
BENCHMARK(BM_EmptySamplesAndCations)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
