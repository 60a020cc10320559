/*
 * Feeds the .xlsx loader broken files and checks that each refusal names the file and its cause,
 * then checks the memory budget of the XML part parser. Each BadFile pairs a name with a writer
 * and the phrase the error must hold. Most writers start from minimalXlsx and swap or drop one
 * part. All cases share one temporary folder, each under a file named after the case.
 */
#include "BiffTestStream.h"
#include "WorkbookTestSupport.h"

#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XmlMemoryBudget.h"
#include "platform/workbook/XmlPart.h"
#include "platform/workbook/WorkbookZipErrors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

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

QByteArray sheetWith(const QByteArray &sheetData)
{
    // Wraps rows in a worksheet of the main namespace. An empty argument gives a sheet with no
    // cells.
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + sheetData + "</sheetData></worksheet>";
}

TEST(XlsxLoader, RefusesBadFilesNamingTheFileAndTheCause)
{
    const QByteArray good = readFile(fixture("formats.xlsx"));
    // The "missing" writer writes nothing, so no file exists at the path. The text, empty, .xls
    // and half-cut files all fail as not a workbook.
    const BadFile cases[] = {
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
             // Keeps the sheet part but lists no sheet in the workbook part.
             writeZip(p, withPart(minimalXlsx(sheetWith("")), "xl/workbook.xml",
                                  "<workbook><sheets/></workbook>"));
         },
         "has no sheets"},
        {"sheet without part",
         [](const QString &p) {
             // An empty relationships part leaves the listed sheet with no target.
             writeZip(p, withPart(minimalXlsx(sheetWith("")), "xl/_rels/workbook.xml.rels",
                                  "<Relationships/>"));
         },
         "has no part"},
        {"sheet part missing",
         [](const QString &p) {
             ZipEntries entries = minimalXlsx(sheetWith(""));
             // Drops the last entry, which the expected message shows is xl/worksheets/sheet1.xml,
             // while the workbook still points at it.
             entries.pop_back();
             writeZip(p, entries);
         },
         "xl/worksheets/sheet1.xml is missing"},
        {"bad XML",
         [](const QString &p) { writeZip(p, minimalXlsx("<worksheet><sheetData><row>")); },
         "bad XML"},
        {"shared string index",
         [](const QString &p) {
             // A cell of type s refers to shared string 0, which the loader must report as absent.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")));
         },
         "shared string that does not exist"},
        {"column beyond XFD",
         [](const QString &p) {
             // XFE is the column after XFD, the last of 16384.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")));
         },
         "outside the sheet"},
        {"row beyond the last",
         [](const QString &p) {
             // 1048577 is one past the last row, 1048576.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1048577\"><c><v>1</v></c></row>")));
         },
         "outside the sheet"},
        {"bad number",
         [](const QString &p) {
             // A comma as the decimal mark is not read as a number.
             writeZip(p, minimalXlsx(sheetWith("<row r=\"1\"><c r=\"A1\"><v>1,5</v></c></row>")));
         },
         "no valid number"},
    };
    QTemporaryDir folder;
    for (const BadFile &bad : cases) {
        SCOPED_TRACE(bad.name);
        const QString path = folder.filePath(QString::fromUtf8(bad.name) + QStringLiteral(".xlsx"));
        bad.write(path);
        expectError(loadXlsx, path, bad.cause);
    }
}

// Tiny elements take many times their text once parsed: the parse stops at the budget with
// an error, and the same part parses when the budget allows it.
TEST(XmlPart, StopsAtTheMemoryBudget)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("elements.zip"));
    // 100000 four-byte elements give 400000 bytes of text, less than the 1 MiB budget set below.
    writeZip(path, {{"part.xml", "<root>" + QByteArray("<a/>").repeated(100000) + "</root>"}});
    ooxml::ZipArchive archive(path, workbookZipError);
    {
        // The enclosing braces end this 1 MiB budget before the 64 MiB one is created.
        const XmlMemoryBudget budget(1 << 20);
        try {
            XmlPart part(archive, "part.xml", path);
            // Reached only if the constructor returns instead of throwing.
            ADD_FAILURE() << "the budget was not kept";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("more than the reader allows")))
                << error.what();
        }
    }
    const XmlMemoryBudget budget(64 << 20);
    const XmlPart part(archive, "part.xml", path);
    // All 100000 elements must come back as children of the root.
    EXPECT_EQ(std::distance(part.root().begin(), part.root().end()), 100000);
}

} // namespace
} // namespace vesk::workbook::test
