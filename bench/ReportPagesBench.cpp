// Cost of building a printed page, without the printer: the page writers into a text sink,
// and the number cell formatting that dominates them.
#include "engine/NormState.h"
#include "engine/PrintCipwReport.h"
#include "engine/PrintMesoReport.h"
#include "engine/ReportCells.h"
#include "engine/ReportLabels.h"
#include "platform/printing/TextLineSink.h"

#include <benchmark/benchmark.h>

namespace {

// PageState builds the state a page writer reads: the headers and labels for the norm type code
// ('0' CIPW, '1' Meso, as the captures below pair them) and a few non-zero figures, so the pages
// print real numbers.
vesk::NormState PageState(char normTypeCode)
{
    vesk::NormState s;
    s.NormTypeCode = normTypeCode;
    vesk::SetReportHeaders(s);
    vesk::InitReportLabels(s);
    s.SampleLabel = QStringLiteral("BENCH-1");
    s.OxideWt.SIO2 = 72.04;
    s.CationPct.Si = 66.51;
    s.WQZ = 30.12;
    s.QZ = 28.51;
    s.R1 = 2745.12;
    return s;
}

void BM_FormatNumberCell(benchmark::State &state)
{
    // The value steps by 0.731 on each pass, so each call formats a different number; it starts
    // negative and turns positive after five passes (-3.14159 + 5 × 0.731 = 0.513).
    double value = -3.14159;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vesk::FormatNumberCell(value, 9));
        value += 0.731;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberCell);

using PageWriter = void (*)(const vesk::NormState &, const QString &, vesk::LineSink &);

void BM_Page(benchmark::State &state, PageWriter print, char normTypeCode)
{
    const vesk::NormState s = PageState(normTypeCode);
    const QString sampleNumber = QStringLiteral("BENCH-1");
    for (auto _ : state) {
        // A fresh sink on each pass, so every page starts empty and the lines of earlier passes do
        // not pile up.
        vesk::TextLineSink sink;
        print(s, sampleNumber, sink);
        benchmark::DoNotOptimize(sink.jobs());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Page, Cipw, &vesk::PrintCipwReport, '0');
BENCHMARK_CAPTURE(BM_Page, Meso, &vesk::PrintMesoReport, '1');

} // namespace

BENCHMARK_MAIN();
