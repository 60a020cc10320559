// Opens a sheet of 1,048,575 rows, each of its own height, in the analyses import window, as
// the user does through the open dialog; and the reader's load of the same file alone, so
// that the window's own share is the difference. The file is written once, before timing.

#include "QtBenchmarkMain.h"

#include "import/ImportVariables.h"
#include "import/TfmSheetImport.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbook/Workbook.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace vesk;

// The sheet writer makes every row from 1 to TallRows, and both benchmarks abort unless the reader
// then reports exactly this many rows.
constexpr int TallRows = 1048575;

// Answers the open dialog with one file; nothing else is asked.
class OpenAnswer final : public Dialogs
{
public:
    // While it lives, the object is installed through setDialogs, and the destructor installs
    // nullptr again. It must therefore outlive every request it answers. Copies are deleted so
    // that no second object's destructor clears the registration while the first is still in use.
    explicit OpenAnswer(QString path) : m_path(std::move(path)) { setDialogs(this); }
    ~OpenAnswer() override { setDialogs(nullptr); }
    OpenAnswer(const OpenAnswer &) = delete;
    OpenAnswer &operator=(const OpenAnswer &) = delete;

    // Warnings, messages and errors are dropped, confirm always agrees, and inputText returns the
    // offered initial text, so no request waits for a user.
    void warning(QWidget *, const QString &) override {}
    void message(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &) override {}
    bool confirm(QWidget *, const QString &) override { return true; }
    QString inputText(QWidget *, const QString &, const QString &, const QString &initial) override { return initial; }
    // Every open request gets the stored path, whatever its FileRequest asks for.
    QString openFileName(QWidget *, const FileRequest &) override { return m_path; }
    QString saveFileName(QWidget *, const FileRequest &) override { return {}; }
    void printerSetup(QWidget *, QPrinter &) override {}

private:
    QString m_path;
};

void addPart(zip_t *archive, const char *name, const std::string &content)
{
    // libzip copies the buffer only when the archive is closed: the text must live until then.
    auto *copy = static_cast<char *>(std::malloc(content.size()));
    std::copy(content.begin(), content.end(), copy);
    // The final 1 passes ownership of the malloc'd copy to libzip, which frees it.
    // ZIP_FL_OVERWRITE replaces an entry already added under the same name.
    zip_source_t *source = zip_source_buffer(archive, copy, content.size(), 1);
    if (source == nullptr || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
        std::abort();
}

// A one-sheet .xlsx whose rows 1 to 1,048,575 hold a number in column A and heights from 12
// to 30 points.
QString writeTallSheet(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("tall.xlsx"));
    std::string sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
                        "openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    // The reservation is close to the longest rows: a seven-digit row number gives about 82 bytes
    // of XML.
    sheet.reserve(80u * TallRows);
    for (int r = 1; r <= TallRows; ++r) {
        const std::string row = std::to_string(r);
        // The heights cycle through 12 + 3 * (r % 7), that is 12 to 30 in steps of 3. For example,
        // row 1 gets 15 and row 7 gets 12. The row number also fills the r attribute, the cell
        // reference A<row> and the cell's value.
        sheet += "<row r=\"" + row + "\" ht=\"" + std::to_string(12 + 3 * (r % 7))
            + "\" customHeight=\"1\"><c r=\"A" + row + "\"><v>" + row + "</v></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    int code = 0;
    // ZIP_TRUNCATE empties any file already at the path, so each write starts a fresh archive.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
        std::abort();
    // The four small parts chain the package to its single sheet. The content types name the
    // workbook and sheet parts, the package relationship points to xl/workbook.xml, the workbook
    // lists the sheet Tall under rId1, and the workbook's relationships map rId1 to
    // worksheets/sheet1.xml.
    addPart(archive, "[Content_Types].xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
            "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
            "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
            "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" ContentType="
            "\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>");
    addPart(archive, "_rels/.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
            "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://"
            "schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"xl/workbook.xml\"/></Relationships>");
    addPart(archive, "xl/workbook.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats."
            "org/spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships\"><sheets><sheet name=\"Tall\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
            "</workbook>");
    addPart(archive, "xl/_rels/workbook.xml.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
            "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://"
            "schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
            "Target=\"worksheets/sheet1.xml\"/></Relationships>");
    addPart(archive, "xl/worksheets/sheet1.xml", sheet);
    // The buffered entries are written only here, so a failure here means the file is unusable.
    if (zip_close(archive) != 0)
        std::abort();
    return path;
}

// The statics are built on the first call, folder before path, so the file is written once, before
// the first timing loop. Both benchmarks then reuse it, and QTemporaryDir removes the folder at
// exit.
const QString &tallSheet()
{
    static const QTemporaryDir folder;
    static const QString path = writeTallSheet(folder);
    return path;
}

// Only Workbook::open is timed here. Subtracting this time from BM_OpenTallSheetWindow leaves the
// window's own share.
void BM_LoadTallSheet(benchmark::State &state)
{
    const QString &path = tallSheet();
    for (auto _ : state) {
        workbook::Workbook book;
        book.open(path);
        if (book.rowCount() != TallRows)
            std::abort();
    }
}

// The setup runs untimed: a data module with an open sample table, the first-run column
// definitions indexed on POS, and an OpenAnswer that makes the window's open dialog return the
// tall file.
void BM_OpenTallSheetWindow(benchmark::State &state)
{
    const QString &path = tallSheet();
    for (auto _ : state) {
        state.PauseTiming();
        TdmVsk dm;
        dm.cdsNormChem.open();
        dm.cdsNormsFac.loadFromFile(QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/NormsFac.xml"));
        dm.cdsNormsFac.setIndexName(QStringLiteral("POS"));
        VeskSettings settings;
        ImportVariables variables;
        OpenAnswer answer(path);
        state.ResumeTiming();

        auto window = std::make_unique<TfmSheetImport>(dm, settings, variables);
        window->show();
        // Pending events are handled once, inside the timing. The check that follows aborts unless
        // the window holds a workbook of all TallRows rows by then.
        QCoreApplication::processEvents();
        if (window->sheetWorkbook() == nullptr || window->sheetWorkbook()->rowCount() != TallRows)
            std::abort();

        state.PauseTiming();
        // The window is destroyed before the OpenAnswer it used leaves scope, and this teardown is
        // untimed.
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadTallSheet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTallSheetWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // This benchmark shows a window, so it uses a full QApplication where the others use
    // QGuiApplication.
    return vesk::bench::runQtBenchmarks<QApplication>(argc, argv);
}
