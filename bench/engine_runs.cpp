// Whole norm runs through the tables, without printing: up to a million samples (the
// reference rock analyses in turn) read, totalled, given their cation record and, all of them
// being above 10 wt %, their result record. Then what follows such a run: the first look at
// its results, the two Empty commands, and freeing the tables as the program does at exit.

#include "QtBenchmarkMain.h"
#include "QuietNormHost.h"
#include "ReferenceSampleTable.h"

#include "engine/NormDrivers.h"
#include "engine/NormState.h"
#include "engine/ReportLabels.h"
#include "mainwindow/Calculation.h"
#include "mainwindow/TableEmptying.h"
#include "tables/TdmVsk.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using vesk::TdmVsk;

// Times `timed` once per iteration on a fresh data module of state.range(0) samples, after
// `prepare` has run on it untimed; freeing the module afterwards is not timed either.
template <typename Prepare, typename Timed>
void EachOnFreshSamples(benchmark::State &state, Prepare prepare, Timed timed)
{
    const auto analyses = vesk::bench::referenceAnalyses();
    if (analyses.empty()) {
        state.SkipWithError("reference analyses not found");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TdmVsk> dm = vesk::bench::referenceSampleTable(analyses, count);
        vesk::NormState s;
        prepare(*dm, s);
        state.ResumeTiming();

        timed(dm, s);

        state.PauseTiming();
        dm.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

// How a run is started: the driver alone, or the Calculate command, which also mutes the
// tables' views for the length of the run and moves the tables to their first records.
enum class Start { Driver, CalculateCommand };

void RunWhole(benchmark::State &state, char normTypeCode, Start start = Start::Driver)
{
    vesk::bench::QuietNormHost host;
    const auto prepare = [normTypeCode](TdmVsk &, vesk::NormState &s) {
        s.NormTypeCode = normTypeCode;
        s.RecalcTo100 = true;
        vesk::SetReportHeaders(s);
    };
    EachOnFreshSamples(state, prepare, [&](std::unique_ptr<TdmVsk> &dm, vesk::NormState &s) {
        if (start == Start::CalculateCommand) {
            vesk::RunCalculation({true, normTypeCode}, s, *dm, host);
            // The result pages then show the first sample's results.
            benchmark::DoNotOptimize(dm->cdsNormsMinLinked.recordCount());
        } else if (normTypeCode == '0') {
            vesk::RunCipwNorm(s, *dm, host);
        } else {
            vesk::RunMesoNorm(s, *dm, host);
        }
        benchmark::DoNotOptimize(dm->cdsNormsMin.recordCount());
    });
}

void BM_WholeCipwRun(benchmark::State &state)
{
    RunWhole(state, '0');
}

void BM_WholeMesoRun(benchmark::State &state)
{
    RunWhole(state, '1');
}

void BM_CalculateCipw(benchmark::State &state)
{
    RunWhole(state, '0', Start::CalculateCommand);
}

void BM_CalculateMeso(benchmark::State &state)
{
    RunWhole(state, '1', Start::CalculateCommand);
}

// What follows a CIPW run over `count` samples, timed alone.
enum class After { ShowResults, EmptySamples, EmptyResults, FreeTables };

void RunAfterCalculate(benchmark::State &state, After after)
{
    vesk::bench::QuietNormHost host;
    const auto calculate = [&host](TdmVsk &dm, vesk::NormState &s) {
        vesk::RunCalculation({false, '0'}, s, dm, host);
    };
    EachOnFreshSamples(state, calculate, [after](std::unique_ptr<TdmVsk> &dm, vesk::NormState &) {
        switch (after) {
        case After::ShowResults:
            // The result pages read the first sample's results: the per-sample view of the
            // results is looked up for the first time since the run appended them.
            benchmark::DoNotOptimize(dm->cdsNormsMinLinked.recordCount());
            break;
        case After::EmptySamples:
            vesk::EmptySamples(*dm);
            break;
        case After::EmptyResults:
            vesk::EmptyResults(*dm);
            break;
        case After::FreeTables:
            dm.reset();
            break;
        }
    });
}

void BM_ShowResultsAfterRun(benchmark::State &state)
{
    RunAfterCalculate(state, After::ShowResults);
}

void BM_EmptySamplesAfterRun(benchmark::State &state)
{
    RunAfterCalculate(state, After::EmptySamples);
}

void BM_EmptyResultsAfterRun(benchmark::State &state)
{
    RunAfterCalculate(state, After::EmptyResults);
}

void BM_FreeTablesAfterRun(benchmark::State &state)
{
    RunAfterCalculate(state, After::FreeTables);
}

} // namespace

BENCHMARK(BM_CalculateCipw)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CalculateMeso)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeCipwRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeMesoRun)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowResultsAfterRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmptySamplesAfterRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmptyResultsAfterRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FreeTablesAfterRun)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
