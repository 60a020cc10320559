// Imports every row of a sheet of 10,000 and 100,000 analyses (a sample number and the 23
// analysis values, General format) into the sample table through the first-run column
// definitions, as the analyses import window does; and the last-row search over the same
// sheet. The sheet is made in memory, so only the import is timed.

#include "QtBenchmarkMain.h"

#include "import/AnalysesImport.h"
#include "import/FindLastRow.h"
#include "import/ImportVariables.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookData.h"
#include "tables/TdmVsk.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLocale>

#include <cstdlib>
#include <memory>

namespace {

using namespace vesk;

const QLocale English(QLocale::English, QLocale::UnitedStates);

std::unique_ptr<workbook::Workbook> analysesSheet(int samples)
{
    workbook::WorkbookData data;
    data.sheets.resize(1);
    data.sheets[0].name = QStringLiteral("Analyses");
    for (int r = 2; r <= samples + 1; ++r) {
        workbook::Row row{r, -1.0, {}};
        workbook::Cell number;
        number.column = 1;
        number.kind = workbook::CellKind::Text;
        number.text = static_cast<int>(data.strings.size());
        data.strings.push_back(QStringLiteral("S-%1").arg(r));
        row.cells.push_back(number);
        for (int c = 2; c <= 24; ++c) {
            workbook::Cell value;
            value.column = c;
            value.number = 0.01 * ((r * 31 + c * 17) % 5000);
            row.cells.push_back(value);
        }
        data.sheets[0].rows.push_back(std::move(row));
    }
    auto book = std::make_unique<workbook::Workbook>(English);
    book->load(std::move(data));
    return book;
}

void BM_ImportAnalyses(benchmark::State &state)
{
    const int samples = static_cast<int>(state.range(0));
    const auto book = analysesSheet(samples);
    const QString toRow = QString::number(samples + 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto dm = std::make_unique<TdmVsk>();
        dm->cdsNormChem.open();
        dm->cdsNormsFac.loadFromFile(QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/NormsFac.xml"));
        dm->cdsNormsFac.setIndexName(QStringLiteral("POS"));
        ImportVariables variables;
        state.ResumeTiming();

        const QString message = AnalysesImport(*dm, variables, English).run(*book, QStringLiteral("2"), toRow);
        if (!message.isEmpty() || dm->cdsNormChem.recordCount() != samples)
            std::abort();

        state.PauseTiming();
        dm.reset();
        state.ResumeTiming();
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindLastRow(benchmark::State &state)
{
    const int samples = static_cast<int>(state.range(0));
    const auto book = analysesSheet(samples);
    for (auto _ : state) {
        const LastRowResult found = findLastRow(*book, QStringLiteral("2"), QStringLiteral("A"));
        if (found.toRow != samples + 1)
            std::abort();
    }
}

} // namespace

BENCHMARK(BM_ImportAnalyses)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindLastRow)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
