// Opens a 100,000-row by 25-column .xlsx and a 65,000-row .xls and reads the displayed text of
// every cell, as the import preview does; in the same run Python's openpyxl (read-only mode)
// and xlrd read the same cells for comparison, and the file loaders alone show what loading
// costs without number formatting, and the memory a load adds at its peak against what the
// loaded workbook holds. The workbooks are written at start by
// bench/workbook_read_helper.py (openpyxl and xlwt) into a temporary folder.

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookData.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace {

constexpr int xlsxRows = 100000;
constexpr int xlsRows = 65000;

const QString python = QStringLiteral("/usr/bin/python3");
const QString helper = QStringLiteral(VESK_SOURCE_DIR "/bench/workbook_read_helper.py");

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString runHelper(const QStringList &arguments)
{
    QProcess process;
    process.start(python, QStringList{helper} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        std::abort();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void readEveryCell(benchmark::State &state, const QString &file, int rows)
{
    const QString path = folder().filePath(file);
    qint64 characters = 0;
    for (auto _ : state) {
        vesk::workbook::Workbook book(QLocale(QLocale::English, QLocale::UnitedStates));
        book.open(path);
        for (int row = 1; row <= book.rowCount(); ++row) {
            const int cells = book.cellCountInRow(row);
            for (int i = 1; i <= cells; ++i)
                characters += book.displayedText(row, book.cellColumn(row, i)).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["cells"] = static_cast<double>(rows) * 25;
}

// Resident memory in MiB from /proc/self/status: "VmRSS" now, or "VmHWM" the peak since the
// last reset of the peak.
double residentMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Besides the time, what a load adds to the process at its peak and what the loaded workbook
// holds once loaded (each in MiB, from the last iteration).
void loadOnly(benchmark::State &state, vesk::workbook::WorkbookData (*load)(const QString &),
              const QString &file)
{
    const QString path = folder().filePath(file);
    double peakAdded = 0.0;
    double held = 0.0;
    for (auto _ : state) {
        malloc_trim(0); // memory freed earlier is not counted as the load's
        const double before = residentMiB("VmRSS");
        resetPeakMemory();
        const vesk::workbook::WorkbookData data = load(path);
        benchmark::DoNotOptimize(data);
        peakAdded = residentMiB("VmHWM") - before;
        malloc_trim(0); // what the load freed is not held by the workbook
        held = residentMiB("VmRSS") - before;
    }
    state.counters["peak_added_MiB"] = peakAdded;
    state.counters["held_MiB"] = held;
}

void pythonReadsEveryCell(benchmark::State &state, const char *reader, const QString &file)
{
    for (auto _ : state) {
        const QString output = runHelper({QString::fromLatin1(reader), folder().filePath(file)});
        state.SetIterationTime(output.section(QLatin1Char(' '), 0, 0).toDouble());
    }
}

void BM_VeskReadsXlsx(benchmark::State &state) { readEveryCell(state, QStringLiteral("bench.xlsx"), xlsxRows); }
void BM_OpenpyxlReadOnlyReadsXlsx(benchmark::State &state) { pythonReadsEveryCell(state, "openpyxl", QStringLiteral("bench.xlsx")); }
void BM_VeskReadsXls(benchmark::State &state) { readEveryCell(state, QStringLiteral("bench.xls"), xlsRows); }
void BM_XlrdReadsXls(benchmark::State &state) { pythonReadsEveryCell(state, "xlrd", QStringLiteral("bench.xls")); }
void BM_LoadXlsxOnly(benchmark::State &state) { loadOnly(state, vesk::workbook::loadXlsx, QStringLiteral("bench.xlsx")); }
void BM_LoadXlsOnly(benchmark::State &state) { loadOnly(state, vesk::workbook::loadXls, QStringLiteral("bench.xls")); }

BENCHMARK(BM_VeskReadsXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenpyxlReadOnlyReadsXlsx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_VeskReadsXls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlrdReadsXls)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LoadXlsxOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadXlsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!folder().isValid())
        return 1;
    std::fprintf(stderr, "Writing the benchmark workbooks...\n");
    runHelper({QStringLiteral("make"), folder().path(), QString::number(xlsxRows), QString::number(xlsRows)});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
