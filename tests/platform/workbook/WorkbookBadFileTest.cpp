/*
 * Feeds damaged .xlsx and .xls files, a size-capped zip archive and an over-budget XML part to the
 * workbook readers, and checks that each one is refused with a vesk::Error. The two loader tests
 * share one shape: a table of cases, each writing a bad file into a temporary folder under its own
 * name. expectError then runs the loader on that path and checks that the message starts with the
 * path and contains the case's cause. The zip test reads entries in a set order, because its
 * limits count what has already been inflated. The XML test parses one part under two budgets, the
 * smaller one made and gone first.
 */
#include "BiffTestStream.h"
#include "WorkbookTestSupport.h"

#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XmlMemoryBudget.h"
#include "platform/workbook/XmlPart.h"
#include "platform/workbook/ZipArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vesk::workbook::test {
namespace {

// Loads path and expects an error that names the file and contains cause.
void expectError(const std::function<WorkbookData(const QString &)> &load, const QString &path,
                 const char *cause)
{
    // The load must throw. A return falls through to ADD_FAILURE, and an exception other than
    // Error leaves this helper and fails the test through gtest.
    try {
        load(path);
        ADD_FAILURE() << "no error for " << cause;
    } catch (const Error &error) {
        // The prefix is the path followed by ": ", so a message about another file, or one with no
        // file name, fails here. For example, for /tmp/x/text.xlsx the message must begin
        // "/tmp/x/text.xlsx: ".
        EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(": "))) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(cause))) << error.what();
    }
}

// One .xlsx case: name labels the trace and names the file, write creates the file at the path it
// is given, and cause must appear in the error.
struct BadXlsx
{
    const char *name;
    std::function<void(const QString &)> write;
    const char *cause;
};

// entries is taken by value, so the caller's list stays as it was. The first entry with the name
// gets the new content and the search stops; a name that is not found is added at the end.
ZipEntries withPart(ZipEntries entries, const std::string &name, const QByteArray &content)
{
    for (auto &entry : entries) {
        if (entry.first == name) {
            entry.second = content;
            return entries;
        }
    }
    entries.emplace_back(name, content);
    return entries;
}

// Wraps cell rows in a worksheet with the SpreadsheetML main namespace, so a case differs from a
// good sheet only in the rows it passes.
QByteArray sheetWith(const QByteArray &sheetData)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

TEST(XlsxLoader, RefusesBadFilesNamingTheFileAndTheCause)
{
    // good is the source of the half file in "cut short". That lambda captures it by reference and
    // runs while it is still alive.
    const QByteArray good = readFile(fixture("formats.xlsx"));
    const BadXlsx cases[] = {
        {"missing", [](const QString &) {}, "cannot be opened"},
        {"text", [](const QString &p) { writeFile(p, "SAMPLENUM,SIO2\nBM,49.5\n"); },
         "not a workbook"},
        {"empty", [](const QString &p) { writeFile(p, {}); }, "not a workbook"},
        {"xls", [](const QString &p) { writeFile(p, readFile(fixture("formats.xls"))); },
         "not a workbook"},
        {"cut short", [&](const QString &p) { writeFile(p, good.left(good.size() / 2)); },
         "not a workbook"},
        {"no workbook part",
         [](const QString &p) { writeZip(p, {{"docProps/app.xml", "<Properties/>"}}); },
         "no workbook part"},
        {"no sheets",
         [](const QString &p) {
             // Keeps the minimal workbook's relationships and sheet part, but swaps its workbook
             // part for one with an empty sheet list.
             writeZip(p, withPart(minimalXlsx(sheetWith("")), "xl/workbook.xml",
                                  "<workbook><sheets/></workbook>"));
         },
         "has no sheets"},
        {"sheet without part",
         [](const QString &p) {
             // An empty relationship list leaves the sheet's r:id rId1 pointing at no part.
             writeZip(p, withPart(minimalXlsx(sheetWith("")), "xl/_rels/workbook.xml.rels",
                                  "<Relationships/>"));
         },
         "has no part"},
        {"sheet part missing",
         [](const QString &p) {
             ZipEntries entries = minimalXlsx(sheetWith(""));
             // The sheet part is the last of minimalXlsx's entries, so pop_back removes exactly
             // xl/worksheets/sheet1.xml while the relationship to it stays.
             entries.pop_back();
             writeZip(p, entries);
         },
         "xl/worksheets/sheet1.xml is missing"},
        {"bad XML",
         [](const QString &p) { writeZip(p, minimalXlsx("<worksheet><sheetData><row>")); },
         "bad XML"},
        {"shared string index",
         [](const QString &p) {
             // t="s" makes the value an index into the shared strings, and minimalXlsx writes no
             // shared strings part, so index 0 has nothing to point at.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")));
         },
         "shared string that does not exist"},
        {"column beyond XFD",
         [](const QString &p) {
             // XFE is the column after XFD, which is column 16384 and the last one an .xlsx sheet
             // has.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")));
         },
         "outside the sheet"},
        {"row beyond the last",
         [](const QString &p) {
             // 1048577 is one past the last row, 1048576. The cell has no r attribute, so the row
             // number alone puts it outside.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1048577\"><c><v>1</v></c></row>")));
         },
         "outside the sheet"},
        {"bad number",
         [](const QString &p) {
             // The stored value 1,5 uses a comma, which must not be read as a number.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"A1\"><v>1,5</v></c></row>")));
         },
         "no valid number"},
    };
    // QTemporaryDir removes the folder and every case file when the test ends.
    QTemporaryDir folder;
    for (const BadXlsx &bad : cases) {
        SCOPED_TRACE(bad.name);
        // The case name becomes the file name, so each case writes its own file. "missing" writes
        // nothing, so its path names a file that does not exist.
        const QString path = folder.filePath(QString::fromUtf8(bad.name) + QStringLiteral(".xlsx"));
        bad.write(path);
        expectError(loadXlsx, path, bad.cause);
    }
}

// A zip entry's declared size is what the cap is checked against; an entry that inflates to
// more than it declares is damaged, and is caught without inflating the rest.
TEST(ZipArchive, CapsWhatIsInflated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.zip"));
    // Two entries, of 1000 and 5000 bytes.
    writeZip(path, {{"small", QByteArray(1000, 'a')}, {"large", QByteArray(5000, 'b')}});

    // The first limit caps one entry and the second caps the total inflated over the archive's
    // life. Traced: small gives 1000; large is refused at 5000 > 4000 and adds nothing; two more
    // reads of small make 3000; the upper-case name makes 4000; one more read would reach 5000 >
    // 4500.
    ZipArchive archive(path, ZipLimits{4000, 4500});
    EXPECT_EQ(archive.read("small").size(), 1000u);
    EXPECT_THROW(archive.read("large"), Error); // above the cap of one entry
    EXPECT_EQ(archive.read("small").size(), 1000u);
    EXPECT_EQ(archive.read("small").size(), 1000u);
    // The lookup finds "small" under the upper-case name, and the 1000 bytes count towards the
    // total.
    EXPECT_EQ(archive.read("SMALL").size(), 1000u);
    EXPECT_THROW(archive.read("small"), Error); // above the cap of the whole file

    // Declare 10 bytes for an entry of 5000 in both the local and the central header.
    QByteArray bytes = readFile(path);
    // In the zip format, "PK\x01\x02" starts a central directory record and "PK\x03\x04" a local
    // file header. The second central record belongs to "large", the second entry written.
    const int central = static_cast<int>(bytes.indexOf("PK\x01\x02"));
    const int secondCentral = static_cast<int>(bytes.indexOf("PK\x01\x02", central + 4));
    ASSERT_GT(secondCentral, 0);
    // Searching from offset 4 skips the local header at the start of the file, which belongs to
    // the first entry, so local is the header of "large".
    const int local = static_cast<int>(bytes.indexOf("PK\x03\x04", 4));
    // The uncompressed size sits at offset 22 of a local header and at offset 24 of a central
    // record. Both get 10, so the two headers still agree with each other.
    bytes.replace(local + 22, 4, le32(10));
    bytes.replace(secondCentral + 24, 4, le32(10));
    const QString lying = folder.filePath(QStringLiteral("lying.zip"));
    writeFile(lying, bytes);
    // The declared 10 bytes pass the size check, so the refusal has to come from the inflater
    // producing more than was declared.
    ZipArchive lyingArchive(lying);
    try {
        lyingArchive.read("large");
        ADD_FAILURE() << "a lying size was accepted";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("damaged"))) << error.what();
    }
}

// Tiny elements take many times their text once parsed: the parse stops at the budget with
// an error, and the same part parses when the budget allows it.
TEST(XmlPart, StopsAtTheMemoryBudget)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("elements.zip"));
    // 100000 empty elements of four bytes each, about 400 KB of text.
    writeZip(path, {{"part.xml", "<root>" + QByteArray("<a/>").repeated(100000) + "</root>"}});
    ZipArchive archive(path);
    {
        // A 1 MiB budget is more than twice the part's text, yet it still fails, because each
        // parsed element costs many times its four bytes.
        const XmlMemoryBudget budget(1 << 20);
        try {
            // Constructing the part reads and parses it, so the error is expected from the
            // constructor.
            XmlPart part(archive, "part.xml", path);
            ADD_FAILURE() << "the budget was not kept";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("more than the reader allows")))
                << error.what();
        }
    }
    // The braces above ended the 1 MiB budget's lifetime before this 64 MiB one is made, so the
    // two budgets never coexist.
    const XmlMemoryBudget budget(64 << 20);
    const XmlPart part(archive, "part.xml", path);
    // All 100000 elements are children of the root.
    EXPECT_EQ(std::distance(part.root().begin(), part.root().end()), 100000);
}

// Same fields as BadXlsx, for the .xls cases.
struct BadXls
{
    const char *name;
    std::function<void(const QString &)> write;
    const char *cause;
};

// The BIFF record bytes become the compound file's only stream, named "Workbook".
void writeWorkbookStream(const QString &path, const QByteArray &stream)
{
    writeCompoundFile(path, {{"Workbook", stream}});
}

// Three little-endian 16-bit fields: the zero-based row, the zero-based column, then 0.
QByteArray cell(int row, int column)
{
    return le16(row) + le16(column) + le16(0);
}

TEST(XlsLoader, RefusesBadFilesNamingTheFileAndTheCause)
{
    const QByteArray good = readFile(fixture("formats.xls"));
    // oneNumber is a one-sheet stream with one 0x0203 record at row 0, column 0, followed by the
    // double 1.0. Several cases cut or patch copies of it.
    const QByteArray oneNumber = oneSheetWorkbook({}, {{0x0203, cell(0, 0) + le64(1.0)}});
    const BadXls cases[] = {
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
             // A Workbook stream holding a single record built from these fields, which the loader
             // must place before Excel 97.
             writeWorkbookStream(p, le16(0x0809) + le16(8) + le16(0x0500) + le16(5) + le32(0));
         },
         "older than Excel 97"},
        {"encrypted container",
         [](const QString &p) {
             // Only the two streams of an encrypted package, with no Workbook stream. The loader
             // must name encryption, not the absent stream.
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
             // Only the globals' BOF and EOF, with no sheet entries between them.
             BiffTestStream stream;
             stream.bof(5);
             stream.eof();
             writeWorkbookStream(p, stream.bytes());
         },
         "has no sheets"},
        {"sheet outside the stream",
         [&](const QString &p) {
             // The four bytes eight before the sheet name "One" are overwritten. 0x7FFFFFFF puts
             // the sheet's start far past the end of this short stream.
             QByteArray stream = oneNumber;
             stream.replace(stream.indexOf("One") - 8, 4, le32(0x7FFFFFFF));
             writeWorkbookStream(p, stream);
         },
         "outside the workbook stream"},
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
             // Two sheet entries in the globals, then placeSheet for both with nothing written
             // between the calls, so one BOF and EOF follow as the start of both sheets.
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
             // Record 0x00FD refers to shared string 0, and this stream has no shared string
             // table.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x00FD, cell(0, 0) + le32(0)}}));
         },
         "shared string that does not exist"},
        {"shared strings short",
         [](const QString &p) {
             // The counts ask for more than the single string "one" the record holds, so reading
             // on runs off the end of the record.
             writeWorkbookStream(p, oneSheetWorkbook({{0x00FC, le32(2) + le32(2) + narrowString("one")}}, {}));
         },
         "runs past the end of its record"},
        {"record too short",
         [](const QString &p) { writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 0)}})); },
         "shorter than its content"},
        {"infinite number",
         [](const QString &p) {
             // HUGE_VAL is positive infinity for IEEE 754 doubles, and the loader must refuse it
             // as a value.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 0) + le64(HUGE_VAL)}}));
         },
         "no valid number"},
        {"column beyond IV",
         [](const QString &p) {
             // Columns are zero-based here, so 256 is the 257th column, one past IV.
             writeWorkbookStream(p, oneSheetWorkbook({}, {{0x0203, cell(0, 256) + le64(1.0)}}));
         },
         "outside the sheet"},
    };
    QTemporaryDir folder;
    for (const BadXls &bad : cases) {
        SCOPED_TRACE(bad.name);
        // The .xls suffix is added to each case name. The loader is called directly, so the suffix
        // does not choose it.
        const QString path = folder.filePath(QString::fromUtf8(bad.name) + QStringLiteral(".xls"));
        bad.write(path);
        expectError(loadXls, path, bad.cause);
    }
}

} // namespace
} // namespace vesk::workbook::test
