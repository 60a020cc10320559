// Load and save of a sample table in the data-packet format, at several sizes, to show that
// the cost grows linearly with the number of samples; a damaged change log whose rows all
// lead into one long chain of versions; and the peak memory of saving, loading and a whole
// session (load, CIPW run, save) at 1,000,000 samples. The memory figures are clean only when
// each is run in a process of its own (--benchmark_filter=BM_PeakOf...).
#include "QtBenchmarkMain.h"
#include "QuietNormHost.h"

#include "engine/NormState.h"
#include "engine/ReportLabels.h"
#include "mainwindow/Calculation.h"
#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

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

// Rows 1 to n/2 are each replaced by row n/2 + 1, which starts a chain of versions through
// the rest: a log our writer never makes, but a hand edit or damage can.
void writeMergedChain(const QString &path, int rows)
{
    std::string log;
    std::string data;
    const int half = rows / 2;
    for (int row = 1; row <= rows; ++row) {
        const int state = row <= half ? 1 : (row < rows ? 9 : 8);
        data += "<ROW RowState=\"" + std::to_string(state) + "\" SAMPLENUM=\"A\" SIO2=\""
                + std::to_string(row) + "\"/>";
        if (row < rows) {
            log += std::to_string(row <= half ? half + 1 : row + 1) + ' ' + std::to_string(row)
                   + " 8 ";
        }
    }
    log.pop_back();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"
               "<FIELDS><FIELD attrname=\"SAMPLENUM\" fieldtype=\"string.uni\" WIDTH=\"30\"/>"
               "<FIELD attrname=\"SIO2\" fieldtype=\"r8\"/></FIELDS><PARAMS CHANGE_LOG=\"");
    file.write(log.data(), static_cast<qint64>(log.size()));
    file.write("\"/></METADATA><ROWDATA>");
    file.write(data.data(), static_cast<qint64>(data.size()));
    file.write("</ROWDATA></DATAPACKET>");
}

void BM_LoadMergedChain(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chain.xml"));
    writeMergedChain(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vesk::Dataset table;
        table.loadFromFile(path);
        benchmark::DoNotOptimize(table.recordCount());
    }
    state.SetComplexityN(state.range(0));
}

// --- peak memory ------------------------------------------------------------------------------

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ':', 0) == 0)
            return std::stod(line.substr(key.size() + 1)) * 1024.0;
    }
    return 0.0;
}

// Starts the peak (VmHWM) again from the present resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The sample file is written by a child process, so that the heap of the measuring process
// holds nothing of it.
bool writeSamplesFile(const QString &path, int count)
{
    const pid_t child = fork();
    if (child == 0) {
        TdmVsk dm;
        fillSamples(dm, count);
        dm.cdsNormChem.saveToFile(path);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

// A file of state.range(0) samples in dir; empty, with the run skipped, when it cannot be made.
QString samplesFile(benchmark::State &state, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("NormChem.xml"));
    if (writeSamplesFile(path, static_cast<int>(state.range(0))))
        return path;
    state.SkipWithError("could not write the sample file");
    return {};
}

void BM_PeakOfSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NormChem.xml"));
    for (auto _ : state) {
        const double before = statusBytes("VmRSS");
        TdmVsk dm;
        fillSamples(dm, static_cast<int>(state.range(0)));
        const double table = statusBytes("VmRSS") - before;
        resetPeak();
        const double start = statusBytes("VmRSS");
        dm.cdsNormChem.saveToFile(path);
        const double added = statusBytes("VmHWM") - start;
        state.counters["table_MB"] = table / 1e6;
        state.counters["added_MB"] = added / 1e6;
        state.counters["peak_over_table"] = (table + added) / table;
    }
}

void BM_PeakOfLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = samplesFile(state, dir);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        TdmVsk dm;
        resetPeak();
        const double before = statusBytes("VmRSS");
        dm.cdsNormChem.loadFromFile(path);
        const double table = statusBytes("VmRSS") - before;
        const double peak = statusBytes("VmHWM") - before;
        state.counters["table_MB"] = table / 1e6;
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_over_table"] = peak / table;
    }
}

// Load, a CIPW run as Calculate starts it, save: the whole process's peak.
void BM_PeakOfSession(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = samplesFile(state, dir);
    if (path.isEmpty())
        return;
    vesk::bench::QuietNormHost host;
    for (auto _ : state) {
        TdmVsk dm;
        dm.cdsNormChem.loadFromFile(path);
        dm.buildLinkedResultsView();
        state.counters["loaded_MB"] = statusBytes("VmRSS") / 1e6;
        vesk::NormState s;
        s.NormTypeCode = '0';
        s.RecalcTo100 = true;
        vesk::SetReportHeaders(s);
        vesk::RunCalculation({true, '0'}, s, dm, host);
        state.counters["calculated_MB"] = statusBytes("VmRSS") / 1e6;
        dm.cdsNormChem.saveToFile(path);
        state.counters["process_peak_MB"] = statusBytes("VmHWM") / 1e6;
    }
}

BENCHMARK(BM_SaveSamples)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadSamples)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_LoadMergedChain)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PeakOfSave)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakOfLoad)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakOfSession)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The data module holds the button icons, which need a GUI application.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
