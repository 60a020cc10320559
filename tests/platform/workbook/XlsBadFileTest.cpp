/*
 * Writes one damaged .xls file per case and checks that loadXls, or Workbook::open, refuses each
 * with a vesk::Error naming the file and the cause. Cases build raw BIFF record streams and put
 * them into a compound file as the Workbook stream, or write bytes as they are. expectError from
 * the support code runs each load. The second test goes through Workbook::open, so it also checks
 * that the reader sends files to the right loader by their first bytes.
 */
#include "BiffTestStream.h"
#include "WorkbookTestSupport.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace vesk::workbook::test {
namespace {

// The stream becomes the compound file's only stream, under the name "Workbook".
void writeWorkbookStream(const QString &path, const QByteArray &stream)
{
    writeCompoundFile(path, {{"Workbook", stream}});
}

// The zero-based row, the zero-based column, then a zero field, each a little-endian 16-bit value.
QByteArray cell(int row, int column)
{
    return le16(row) + le16(column) + le16(0);
}

TEST(XlsLoader, RefusesBadFilesNamingTheFileAndTheCause)
{
    const QByteArray good = readFile(fixture("formats.xls"));
    // Several cases cut or patch copies of this one-sheet stream, whose one 0x0203 record holds
    // 1.0 at row 0, column 0.
    const QByteArray oneNumber = oneSheetWorkbook({}, {{0x0203, cell(0, 0) + le64(1.0)}});
    const BadFile cases[] = {
        {"missing", [](const QString &) {}, "cannot be opened"},
        {"text", [](const QString &p) { writeFile(p, "SAMPLENUM\tSIO2\n"); }, "not a workbook"},
        {"xlsx", [](const QString &p) { writeFile(p, readFile(fixture("formats.xlsx"))); },
         "an .xlsx workbook"},
        {"excel 4", [](const QString &p) { writeFile(p, QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00", 8)); },
         "older than Excel 97"},
        {"excel 5 container",
         [](const QString &p) { writeCompoundFile(p, {{"Book", QByteArray(64, '\0')}}); },
         "older than Excel 97"},
        {"excel 5 stream",
         [](const QString &p) {
             // A stream with only one record built from these fields, which the loader must date
             // before Excel 97.
             writeWorkbookStream(p, le16(0x0809) + le16(8) + le16(0x0500) + le16(5) + le32(0));
         },
         "older than Excel 97"},
        {"encrypted container",
         [](const QString &p) {
             // Only the encrypted-package streams, so the loader must report encryption rather
             // than an absent Workbook stream.
             writeCompoundFile(p, {{"EncryptionInfo", QByteArray(64, '\0')},
                                   {"EncryptedPackage", QByteArray(64, '\0')}});
         },
         "encrypted"},
        {"FILEPASS", [](const QString &p) { writeWorkbookStream(p, oneSheetWorkbook({{0x002F, QByteArray(6, '\0')}}, {})); },
         "encrypted"},
        {"no workbook stream",
         [](const QString &p) { writeCompoundFile(p, {{"Other", QByteArray(64, '\0')}}); },
         "no Workbook stream"},
        {"container cut short", [&](const QString &p) { writeFile(p, good.left(good.size() / 2)); },
         "container is damaged"},
        {"stream cut short",
         [&](const QString &p) { writeWorkbookStream(p, oneNumber.left(oneNumber.size() - 6)); },
         "cut short"},
        {"globals without sheets",
         [](const QString &p) {
             // Globals with a BOF and an EOF only, and no sheet entries.
             BiffTestStream stream;
             stream.bof(5);
             stream.eof();
             writeWorkbookStream(p, stream.bytes());
         },
         "has no sheets"},
        {"sheet outside the stream",
         [&](const QString &p) {
             QByteArray stream = oneNumber;
             // The four bytes eight before the name "One" are patched. 0x7FFFFFFF places the sheet
             // far past the end of this short stream.
             stream.replace(stream.indexOf("One") - 8, 4, le32(0x7FFFFFFF));
             writeWorkbookStream(p, stream);
         },
         "outside the workbook stream"},
        {"sheet offset 0, the globals",
         [&](const QString &p) {
             QByteArray stream = oneNumber;
             // Offset 0 points at the globals' own BOF, which must not be taken as the sheet's
             // start.
             stream.replace(stream.indexOf("One") - 8, 4, le32(0));
             writeWorkbookStream(p, stream);
         },
         "does not start where the workbook says"},
        {"sheet offset not at a BOF",
         [&](const QString &p) {
             QByteArray stream = oneNumber;
             // 20 is the record after the globals' BOF: the BOUNDSHEET record itself.
             stream.replace(stream.indexOf("One") - 8, 4, le32(20));
             writeWorkbookStream(p, stream);
         },
         "does not start where the workbook says"},
        {"sheets overlapping",
         [](const QString &p) {
             // Both sheets are placed at the same spot with nothing written between them, so one
             // BOF serves as the start of both.
             BiffTestStream stream;
             stream.bof(5);
             stream.boundSheet("One");
             stream.boundSheet("Two");
             stream.eof();
             stream.placeSheet(0);
             stream.placeSheet(1);
             stream.bof(0x10);
             stream.eof();
             writeWorkbookStream(p, stream.bytes());
         },
         "overlaps another sheet"},
        {"shared string index",
         [](const QString &p) {
             // No shared string table exists, so index 0 points at nothing.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x00FD, cell(0, 0) + le32(0)}}));
         },
         "shared string that does not exist"},
        {"shared strings short",
         [](const QString &p) {
             // The counts claim more than the one string "one" the record holds.
             writeWorkbookStream(p, oneSheetWorkbook({{0x00FC, le32(2) + le32(2) + narrowString("one")}}, {}));
         },
         "runs past the end of its record"},
        {"record too short",
         [](const QString &p) { writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 0)}})); },
         "shorter than its content"},
        {"infinite number",
         [](const QString &p) {
             // HUGE_VAL is infinity for IEEE 754 doubles and must not be shown as a number.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 0) + le64(HUGE_VAL)}}));
         },
         "no valid number"},
        {"column beyond IV",
         [](const QString &p) {
             // Zero-based, so 256 is one past IV, the 256th column.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 256) + le64(1.0)}}));
         },
         "outside the sheet"},
    };
    QTemporaryDir folder;
    for (const BadFile &bad : cases) {
        SCOPED_TRACE(bad.name);
        const QString path = folder.filePath(QString::fromUtf8(bad.name) + QStringLiteral(".xls"));
        bad.write(path);
        // expectError here is the one from the support header, shared with the other loader tests.
        expectError(loadXls, path, bad.cause);
    }
}

// The reader tells an .xls from other files by its first bytes: the bare record streams of
// Excel 2 to 4 must reach the .xls loader and get its reason, like Excel 5.
TEST(XlsLoader, TheReaderRefusesExcel2To4AsOlderVersions)
{
    // Adapts Workbook::open to the loader signature expectError takes. The empty WorkbookData is
    // returned only if open does not throw, which expectError then reports.
    const auto open = [](const QString &path) {
        Workbook book;
        book.open(path);
        return WorkbookData{};
    };
    // Three headers that differ only in their first bytes. The reader must send each to the .xls
    // loader, whose reason names the old version.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"excel 2", QByteArray("\x09\x00\x04\x00\x02\x00\x10\x00", 8)},
        {"excel 3", QByteArray("\x09\x02\x06\x00\x00\x00\x10\x00", 8)},
        {"excel 4", QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00", 8)},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".xls"));
        // The .xls suffix alone does not pick the loader; the content does.
        writeFile(path, c.bytes);
        expectError(open, path, "older than Excel 97");
    }
    const QString text = folder.filePath(QStringLiteral("text.xls"));
    // A text file with an .xls name gets the reader's general refusal instead of a reason from the
    // .xls loader.
    writeFile(text, "\tSIO2\n");
    expectError(open, text, "is not an .xlsx or .xls workbook");
}

} // namespace
} // namespace vesk::workbook::test
