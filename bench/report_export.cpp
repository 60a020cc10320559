// Export of a large results table through the results template, and the same values written
// by openpyxl (Debian's python3-openpyxl, write-only mode, its fastest) for comparison.
#include "QtBenchmarkMain.h"

#include "platform/report/DatasetReportSource.h"
#include "platform/report/TemplateReport.h"
#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// This is the row count of the fixture, of the Python run (as argv[2]) and of the records counter.
constexpr int kRecords = 100000;
// Record r gets kNorms[r % 3], the same cycle the script repeats.
const char *const kNorms[] = {"CIPW", "Meso-px", "Meso-hb"};

// The same arithmetic in C++ and Python gives the same doubles.
double resultValue(int record, int field)
{
    // For example, record 100 and field 3 give 14903 % 10007 = 4896, and 4896 / 97.0 ≈ 50.47.
    // Every value therefore lies between 0 and 10006 / 97.0 ≈ 103.15.
    return ((record * 149 + field) % 10007) / 97.0;
}

// argv[1] is the output path and argv[2] the record count. Each row holds the norm name, the
// sample number padded to six digits as the fixture pads it, and 147 values, after one heading row
// of 149 columns.
const char *const kOpenpyxlScript = R"(
import sys
from openpyxl import Workbook
book = Workbook(write_only=True)
sheet = book.create_sheet("Results")
sheet.append(["heading %d" % column for column in range(149)])
norms = ["CIPW", "Meso-px", "Meso-hb"]
for record in range(int(sys.argv[2])):
    sheet.append([norms[record % 3], "S%06d" % record]
                 + [((record * 149 + field) % 10007) / 97.0 for field in range(147)])
book.save(sys.argv[1])
)";

// The results table is filled once. Each record is appended, given its norm and sample number
// through the data module's field members, then every results() field by its position in that
// list, and posted.
struct Fixture
{
    Fixture()
    {
        vesk::Dataset &results = data.cdsNormsMin;
        std::vector<vesk::Field> values;
        for (const QString &name : vesk::TableFieldNames::results())
            values.push_back(results.fieldByName(name));
        for (int record = 0; record < kRecords; ++record) {
            results.append();
            data.cdsNormsMinNORMTYPE.setString(QString::fromLatin1(kNorms[record % 3]));
            data.cdsNormsMinSAMPLENUM.setString(
                QStringLiteral("S%1").arg(record, 6, 10, QLatin1Char('0')));
            for (std::size_t field = 0; field < values.size(); ++field)
                values[field].setDouble(resultValue(record, static_cast<int>(field)));
            results.post();
        }
    }

    vesk::TdmVsk data;
    QTemporaryDir folder;
};

// The first call builds the 100,000 records before either benchmark's loop starts, so the filling
// is never timed.
Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

// Each iteration uses a fresh TemplateReport over the same source, and each run overwrites the
// same output file. The MB counter measures the last one.
void BM_ExportThroughResultsTemplate(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString output = f.folder.filePath(QStringLiteral("results.xlsx"));
    const vesk::report::DatasetReportSource source(f.data.cdsNormsMin);
    for (auto _ : state) {
        vesk::report::TemplateReport report(true);
        report.addTable(QStringLiteral("cdsNormsMin"), source);
        report.run(QStringLiteral(VESK_SOURCE_DIR "/resources/vsk_normresults.xlsx"), output);
    }
    state.counters["records"] = kRecords;
    state.counters["MB"] = static_cast<double>(QFileInfo(output).size()) / 1e6;
}
// Wall time is used, the same clock as the openpyxl run, whose work happens in a child process.
BENCHMARK(BM_ExportThroughResultsTemplate)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_OpenpyxlWritesSameValues(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString script = f.folder.filePath(QStringLiteral("write.py"));
    const QString output = f.folder.filePath(QStringLiteral("openpyxl.xlsx"));
    QFile file(script);
    // The script is written once, before the loop, so only the Python run is timed.
    if (!file.open(QIODevice::WriteOnly) || file.write(kOpenpyxlScript) < 0) {
        state.SkipWithError("cannot write the Python script");
        return;
    }
    file.close();
    const QByteArray command = "/usr/bin/python3 " + QFile::encodeName(script) + ' '
                               + QFile::encodeName(output) + ' ' + QByteArray::number(kRecords);
    for (auto _ : state) {
        // A non-zero status from the shell or from Python ends the benchmark with an error instead
        // of reporting a time.
        if (std::system(command.constData()) != 0) {
            state.SkipWithError("openpyxl failed");
            return;
        }
    }
    state.counters["records"] = kRecords;
    state.counters["MB"] = static_cast<double>(QFileInfo(output).size()) / 1e6;
}
BENCHMARK(BM_OpenpyxlWritesSameValues)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The fixture builds the data module, which needs a GUI application, as in the other
    // benchmarks.
    return vesk::bench::runQtBenchmarks<QGuiApplication>(argc, argv);
}
