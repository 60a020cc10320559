// A CIPW run through the tables taken apart: the same loop as the driver's, stopped after
// more of each sample's work at each stage, so that what one part of the tables costs a
// sample is the difference of two stages. Views muted, and the result pages' following held,
// as Calculate does.
//   0 moving through the samples (the detail tables following)
//   1 + reading the sample's number and analysis, writing its TOTAL
//   2 + the cation arithmetic
//   3 + the cation record, the norm's steps and the common tail
//   4 + appending the result record with its two texts
//   5 + the result record's numbers: the whole run
// BM_CipwRunWritingNothing is the run with no table written at all: it moves through the
// samples (the cation table following), reads each sample and does the arithmetic of stage 3,
// so that what the tables' writes cost a sample is stage 5 less it.

#include "QtBenchmarkMain.h"
#include "ReferenceSampleTable.h"
#include "SampleArithmetic.h"

#include "engine/CationProportions.h"
#include "engine/CheckedMath.h"
#include "engine/NormRecord.h"
#include "engine/NormSequence.h"
#include "engine/NormState.h"
#include "engine/ReportLabels.h"
#include "engine/SampleRecords.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"
#include "mainwindow/ControlsDisabled.h"
#include "tables/TdmVsk.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <benchmark/benchmark.h>

namespace {

using vesk::TdmVsk;

// Kept out of line, so that a profile tells the run from the untimed setup around it.
[[gnu::noinline]] void RunUpToStage(TdmVsk &dm, vesk::NormState &s, int stage)
{
    const vesk::ControlsDisabled quiet{&dm.cdsNormChem, &dm.cdsNormsCat, &dm.cdsNormsMin,
                                       &dm.cdsNormsMinLinked};
    dm.cdsNormsMinLinked.holdFollowing();
    const auto followAtTheEnd = qScopeGuard([&dm] { dm.cdsNormsMinLinked.releaseFollowing(); });
    const vesk::NumberPlaces analysisPlaces = vesk::AnalysisPlaces(dm);
    const vesk::NumberPlaces resultPlaces = vesk::NormRecordPlaces(dm);
    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
        if (stage < 1)
            continue;
        vesk::ClearNormMinerals(s);
        const QString sampleNumber = dm.cdsNormChemSAMPLENUM.toString();
        s.SampleLabel = sampleNumber.left(vesk::NormState::SampleLabelCapacity);
        vesk::ClearFloatingPointFaults();
        vesk::ReadAnalysis(s, dm, analysisPlaces);
        if (stage < 2)
            continue;
        vesk::OxidesToCations(s);
        vesk::CalcCationRatios(s);
        if (stage < 3)
            continue;
        vesk::NormaliseCations(s, dm);
        vesk::CalcWeightIndices(s);
        vesk::RunCipwSteps(s);
        vesk::RunCommonTail(s);
        vesk::CheckFloatingPoint();
        if (stage < 4)
            continue;
        dm.cdsNormsMin.append();
        dm.cdsNormsMinNORMTYPE.setString(QStringLiteral("CIPW"));
        dm.cdsNormsMinSAMPLENUM.setString(sampleNumber);
        if (stage >= 5)
            vesk::WriteNormRecord(s, dm, resultPlaces);
        dm.cdsNormsMin.post();
    }
}

[[gnu::noinline]] void RunWritingNothing(TdmVsk &dm, vesk::NormState &s)
{
    const vesk::ControlsDisabled quiet{&dm.cdsNormChem, &dm.cdsNormsCat, &dm.cdsNormsMin,
                                       &dm.cdsNormsMinLinked};
    const vesk::NumberPlaces analysisPlaces = vesk::AnalysisPlaces(dm);
    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
        vesk::ClearNormMinerals(s);
        const QString sampleNumber = dm.cdsNormChemSAMPLENUM.toString();
        s.SampleLabel = sampleNumber.left(vesk::NormState::SampleLabelCapacity);
        vesk::ClearFloatingPointFaults();
        vesk::ReadAnalysisValues(s, analysisPlaces);
        vesk::bench::CalculateReadSample(s);
        vesk::CheckFloatingPoint();
        benchmark::DoNotOptimize(s.WTOTAL);
    }
}

// Runs `run` over a fresh table of `state.range(0)` reference samples at each iteration.
template <typename Run>
void TimeRuns(benchmark::State &state, Run run)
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
        s.NormTypeCode = '0';
        s.RecalcTo100 = true;
        vesk::SetReportHeaders(s);
        vesk::InitReportLabels(s);
        state.ResumeTiming();

        run(*dm, s);
        benchmark::DoNotOptimize(dm->cdsNormsMin.recordCount());

        state.PauseTiming();
        dm.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CipwRunStage(benchmark::State &state)
{
    const int stage = static_cast<int>(state.range(1));
    TimeRuns(state, [stage](TdmVsk &dm, vesk::NormState &s) { RunUpToStage(dm, s, stage); });
}

void BM_CipwRunWritingNothing(benchmark::State &state)
{
    TimeRuns(state, RunWritingNothing);
}

} // namespace

BENCHMARK(BM_CipwRunStage)
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_CipwRunWritingNothing)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
