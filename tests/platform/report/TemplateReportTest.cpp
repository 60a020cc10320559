/*
 * Tests TemplateReport, which fills an .xlsx template from named ReportSource tables into an
 * output workbook. Each test builds a template with writeWorkbook, runs the report with a table
 * named "t" and reads the output back as raw XML or as cells keyed by reference. A row holding a
 * <#table.FIELD> tag is repeated once per record and rows below it move down, with formulas,
 * merges, conditional formats and row heights following them. Other tests cover replacing an
 * output, symbolic links and permissions, a full disk, error messages, row limits, deep rich text,
 * damaged XML and the calculation chain. Failures must be raised as Error, with no new output left
 * and an older output kept.
 */
#include "platform/report/TemplateReport.h"

#include "MemoryTable.h"
#include "XlsxFixture.h"
#include "platform/Error.h"
#include "support/FullDisk.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace vesk::report::test {
namespace {

// NAME is text, QZ and OR are numeric; the table starts empty and tests append records in field
// order.
MemoryTable sampleTable()
{
    return MemoryTable({{QStringLiteral("NAME"), false},
                        {QStringLiteral("QZ"), true},
                        {QStringLiteral("OR"), true}});
}

MemoryTable twoRecords()
{
    MemoryTable table = sampleTable();
    table.append({QStringLiteral("a"), 1.0, 2.0});
    table.append({QStringLiteral("b"), 3.0, 4.0});
    return table;
}

// A heading, one repeated row (tags as shared and as inline strings, a formula on the
// record's row), a total below it with a taller row, a merged count line, and a second
// sheet without tags.
void writeResultsTemplate(const QString &path)
{
    // Shared strings by index: 0 "Sample", 1 the NAME tag, 2 "Total", 3 "Samples:
    // <#t.RecordCount>". C2's "<#T.or>" differs in case from "t" and "OR", yet the test below
    // expects its values, so names are matched regardless of case.
    writeWorkbook(
        path,
        {{"Results",
          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>QZ</t></is></c></row>"
          "<row r=\"2\" ht=\"20\" customHeight=\"1\"><c r=\"A2\" t=\"s\"><v>1</v></c>"
          "<c r=\"B2\" s=\"1\" t=\"inlineStr\"><is><t>&lt;#t.QZ&gt;</t></is></c>"
          "<c r=\"C2\" s=\"1\" t=\"inlineStr\"><is><t>&lt;#T.or&gt;</t></is></c>"
          "<c r=\"D2\"><f>B2*2</f><v>0</v></c></row>"
          "<row r=\"3\" ht=\"30\" customHeight=\"1\"><c r=\"A3\" t=\"s\"><v>2</v></c>"
          "<c r=\"B3\" s=\"1\"><f>SUM(B2:B2)</f><v>5</v></c></row>"
          "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>3</v></c></row>",
          "<mergeCells count=\"1\"><mergeCell ref=\"A4:C4\"/></mergeCells>"
          "<conditionalFormatting sqref=\"B2:C2 B3\"><cfRule type=\"cellIs\" priority=\"1\" "
          "operator=\"lessThan\"><formula>0</formula></cfRule></conditionalFormatting>"},
         {"Notes", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>no tags</t></is></c></row>", ""}},
        {"Sample", "<#t.NAME>", "Total", "Samples: <#t.RecordCount>"});
}

class TemplateReportTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Only the first sheet, Results, is read.
    std::map<std::string, OutputCell> resultCells(const QString &output) const
    {
        return cellsOf(readEntry(output, "xl/worksheets/sheet1.xml"));
    }

    // Fills template.xlsx from the table, as "t", into out.xlsx, which it may replace.
    void runReport(const ReportSource &table) const
    {
        // true lets the report replace an existing output; the "overwriting not allowed" case
        // below passes false.
        TemplateReport report(true);
        report.addTable(QStringLiteral("t"), table);
        report.run(path("template.xlsx"), path("out.xlsx"));
    }

    // A file already standing where the output goes.
    static constexpr char kOldOutput[] = "an older workbook";
    // False when the file cannot be made or nothing is written, so callers assert on it before
    // relying on the old content.
    bool writeOldOutput() const
    {
        QFile old(path("out.xlsx"));
        return old.open(QIODevice::WriteOnly) && old.write(kOldOutput) > 0;
    }

    QTemporaryDir m_dir;
};

TEST_F(TemplateReportTest, RecordRowsFollowTableOrderAndRowsBelowMoveDown)
{
    writeResultsTemplate(path("template.xlsx"));
    MemoryTable table = sampleTable();
    // The first record's OR is null.
    table.append({QStringLiteral("S-1"), 1.5, QVariant()});
    // Characters that XML escapes must come back unchanged in the cell text.
    table.append({QStringLiteral("S <2> & 3"), 2.25, 0.1});
    // A very small value must be written without being rounded to 0.
    table.append({QStringLiteral("S-3"), -3.0, 1e-20});

    runReport(table);

    const auto cells = resultCells(path("out.xlsx"));
    const char *names[] = {"S-1", "S <2> & 3", "S-3"};
    const char *quartz[] = {"1.5", "2.25", "-3"};
    for (int record = 0; record < 3; ++record) {
        SCOPED_TRACE(record);
        const std::string row = std::to_string(record + 2);
        // Text from the table becomes an inline string, not a new shared string.
        EXPECT_EQ(cells.at("A" + row).type, "inlineStr");
        EXPECT_EQ(cells.at("A" + row).value, names[record]);
        // The number keeps the template cell's style 1 and is written without a type, as a number.
        EXPECT_EQ(cells.at("B" + row).type, "");
        EXPECT_EQ(cells.at("B" + row).style, "1");
        EXPECT_EQ(cells.at("B" + row).value, quartz[record]);
        // The formula follows its record's row: B2*2 becomes B3*2 for the second record.
        EXPECT_EQ(cells.at("D" + row).formula, "B" + row + "*2");
    }
    EXPECT_EQ(cells.at("C2").style, "1"); // a null keeps the cell's style and holds nothing
    EXPECT_EQ(cells.at("C2").value, "");
    EXPECT_EQ(cells.at("C3").value, "0.1");
    EXPECT_EQ(cells.at("C4").value, "1e-20");

    // Three records take the place of one tagged row, so the total moves from row 3 to row 5 and
    // still refers to shared string 2.
    EXPECT_EQ(cells.at("A5").value, "2"); // shared string "Total", moved down
    // The range over the tagged row widens to cover every record row.
    EXPECT_EQ(cells.at("B5").formula, "SUM(B2:B4)");
    // With the cached value removed, the workbook's fullCalcOnLoad flag checked below makes the
    // spreadsheet recalculate it.
    EXPECT_EQ(cells.at("B5").value, ""); // the stale cached total is gone
    // The RecordCount tag is filled in on the moved count line.
    EXPECT_EQ(cells.at("A6").value, "Samples: 3");

    const std::string sheet = readEntry(path("out.xlsx"), "xl/worksheets/sheet1.xml");
    // Row heights go with their rows: the tagged row's 20 is repeated to the last record row, 4,
    // and the total's 30 moves to 5.
    EXPECT_NE(sheet.find("<row r=\"4\" ht=\"20\" customHeight=\"1\">"), std::string::npos);
    EXPECT_NE(sheet.find("<row r=\"5\" ht=\"30\" customHeight=\"1\">"), std::string::npos);
    EXPECT_NE(sheet.find("<mergeCell ref=\"A6:C6\"/>"), std::string::npos);
    // The area list "B2:C2 B3" becomes "B2:C4 B5": the tagged area grows with the records and the
    // single cell moves down by two.
    EXPECT_NE(sheet.find("<conditionalFormatting sqref=\"B2:C4 B5\">"), std::string::npos);

    // A sheet without tags is copied byte for byte.
    EXPECT_EQ(readEntry(path("out.xlsx"), "xl/worksheets/sheet2.xml"),
              readEntry(path("template.xlsx"), "xl/worksheets/sheet2.xml"));
    EXPECT_NE(readEntry(path("out.xlsx"), "xl/workbook.xml").find("fullCalcOnLoad=\"1\""),
              std::string::npos);
}

// With no records the tagged row vanishes and everything below moves up by one, so SUM(B2:B2)
// refers to a row that no longer exists and becomes #REF!; the merge A4:C4 becomes A3:C3.
TEST_F(TemplateReportTest, EmptyTableWritesNoRecordRows)
{
    writeResultsTemplate(path("template.xlsx"));
    const MemoryTable table = sampleTable();
    runReport(table);

    const auto cells = resultCells(path("out.xlsx"));
    EXPECT_EQ(cells.at("A1").value, "0");
    EXPECT_EQ(cells.at("A2").value, "2"); // the total directly under the heading
    EXPECT_EQ(cells.at("B2").formula, "SUM(#REF!)");
    EXPECT_EQ(cells.at("A3").value, "Samples: 0");
    EXPECT_EQ(cells.count("A4"), 0u);
    EXPECT_NE(readEntry(path("out.xlsx"), "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"A3:C3\"/>"),
              std::string::npos);
}

TEST_F(TemplateReportTest, MergesInTheRepeatedRowAreMadeForEveryRecord)
{
    writeWorkbook(path("template.xlsx"),
                  {{"Results", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                    "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells>"}},
                  {"<#t.NAME>"});
    MemoryTable table = sampleTable();
    table.append({QStringLiteral("a"), 1.0, 1.0});
    table.append({QStringLiteral("b"), 2.0, 2.0});
    runReport(table);

    const std::string sheet = readEntry(path("out.xlsx"), "xl/worksheets/sheet1.xml");
    // The merge in the tagged row is made again for each record row, and the count attribute grows
    // to match.
    EXPECT_NE(sheet.find("<mergeCells count=\"2\"><mergeCell ref=\"A1:B1\"/><mergeCell ref=\"A2:B2\"/>"),
              std::string::npos);
}

TEST_F(TemplateReportTest, ExistingOutputIsReplaced)
{
    writeResultsTemplate(path("template.xlsx"));
    ASSERT_TRUE(writeOldOutput());
    MemoryTable table = sampleTable();
    table.append({QStringLiteral("S-1"), 1.0, 2.0});
    runReport(table);

    EXPECT_EQ(resultCells(path("out.xlsx")).at("A2").value, "S-1");
}

// 5000 records failing at 4000 make the error come late, after much of the output could have been
// written.
TEST_F(TemplateReportTest, FailedWriteLeavesTheOldFile)
{
    writeResultsTemplate(path("template.xlsx"));
    ASSERT_TRUE(writeOldOutput());
    MemoryTable table = sampleTable();
    for (int i = 0; i < 5000; ++i)
        table.append({QStringLiteral("S"), 1.0, 2.0});
    table.failAtRecord(4000);
    // The table's own message must reach the caller unchanged.
    EXPECT_EQ(vesk::test::thrownMessage([&] { runReport(table); }),
              QStringLiteral("The table failed at record 4000."))
        << "the failing table went unnoticed";
    QFile old(path("out.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The older workbook must be untouched.
    EXPECT_EQ(old.readAll(), QByteArray(kOldOutput));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

TEST_F(TemplateReportTest, AnOutputBehindASymbolicLinkIsWrittenThereAndKeepsLinkAndPermissions)
{
    writeResultsTemplate(path("template.xlsx"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(writeOldOutput());
    // out.xlsx becomes a symbolic link to real/book.xlsx, which gets read and write permissions
    // for owner and group.
    ASSERT_TRUE(QFile::rename(path("out.xlsx"), path("real/book.xlsx")));
    ASSERT_TRUE(QFile::link(path("real/book.xlsx"), path("out.xlsx")));
    ASSERT_TRUE(QFile::setPermissions(path("real/book.xlsx"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    // Compared later against the permissions as read back, not the ones requested.
    const QFileDevice::Permissions permissions = QFile::permissions(path("real/book.xlsx"));
    MemoryTable table = sampleTable();
    table.append({QStringLiteral("S-1"), 1.0, 2.0});
    runReport(table);

    // The report writes through the link: the link stays a link and the target gets the new
    // workbook.
    EXPECT_TRUE(QFileInfo(path("out.xlsx")).isSymLink());
    EXPECT_EQ(resultCells(path("real/book.xlsx")).at("A2").value, "S-1");
    EXPECT_EQ(QFile::permissions(path("real/book.xlsx")), permissions);
}

TEST_F(TemplateReportTest, AFullDiskIsReportedWithTheSystemsReasonAndLeavesTheOldFile)
{
    writeResultsTemplate(path("template.xlsx"));
    const QString templatePath = path("template.xlsx");
    // The lambda returns a string instead of asserting, so the result can be checked outside; an
    // empty result means no small disk could be set up and the test is skipped.
    const auto result = vesk::test::onSmallDisk([&](const QString &folder) {
        const QString output = folder + QStringLiteral("/out.xlsx");
        QFile old(output);
        if (!old.open(QIODevice::WriteOnly) || old.write(kOldOutput) <= 0)
            return std::string("could not write the old output");
        old.close();
        MemoryTable table = sampleTable();
        // 2000 records make the output larger than the space that fillDisk leaves.
        for (int i = 0; i < 2000; ++i)
            table.append({QStringLiteral("S-%1").arg(i), i * 1.25, i / 3.0});
        if (!vesk::test::fillDisk(folder))
            return std::string("could not fill the disk");
        TemplateReport report(true);
        report.addTable(QStringLiteral("t"), table);
        const QString message = vesk::test::thrownMessage([&] { report.run(templatePath, output); });
        // The message names the output and the system's reason for ENOSPC.
        const QString expected = QStringLiteral("The workbook \"%1\" cannot be written: %2.")
                                     .arg(output, vesk::test::systemReason(ENOSPC));
        if (!old.open(QIODevice::ReadOnly))
            return std::string("old output gone");
        // Only "reported, old output kept" passes; otherwise the actual message or "old output
        // lost" appears in the failure.
        return std::string(message == expected ? "reported" : qPrintable(message))
               + (old.readAll() == kOldOutput ? ", old output kept" : ", old output lost");
    });
    if (!result)
        GTEST_SKIP() << "no private mount namespace with a tmpfs can be set up here";
    EXPECT_EQ(*result, "reported, old output kept");
}

TEST_F(TemplateReportTest, ErrorsNameTheFileAndTheCause)
{
    const QString templatePath = path("template.xlsx");
    // Each preparation writes a template whose only cell, C2, holds the given text as shared
    // string 0.
    const auto withCell = [&](const std::string &cellText) {
        // templatePath and cellText are captured by value, so the preparation stays valid when the
        // case runs after withCell has returned.
        return [templatePath, cellText] {
            writeWorkbook(templatePath,
                          {{"Results", "<row r=\"2\"><c r=\"C2\" t=\"s\"><v>0</v></c></row>", ""}},
                          {cellText});
        };
    };
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString templateFile;
        QString output;
        bool overwrite;
        QString expected;
    };
    const QString missingFolderOutput = path("no such folder/out.xlsx");
    // The folder case checks only the prefix because the system's reason follows it; the last case
    // writes onto the template itself with overwriting off, so the file exists.
    const Case cases[] = {
        {"missing template", [] {}, path("absent.xlsx"), path("out.xlsx"), true,
         QStringLiteral("The template \"%1\" does not exist.").arg(path("absent.xlsx"))},
        {"not a zip archive",
         [&] {
             // Plain text in place of the template, so it is no zip archive.
             QFile file(templatePath);
             file.open(QIODevice::WriteOnly);
             file.write("plain text");
         },
         templatePath, path("out.xlsx"), true,
         QStringLiteral("The template \"%1\" is not an .xlsx workbook: Not a zip archive.")
             .arg(templatePath)},
        {"unknown table", withCell("<#results.NAME>"), templatePath, path("out.xlsx"), true,
         QStringLiteral("The template \"%1\" names an unknown table \"results\" in cell C2 of "
                        "sheet \"Results\".")
             .arg(templatePath)},
        {"unknown field", withCell("x <#t.NAME> <#t.QX>"), templatePath, path("out.xlsx"), true,
         QStringLiteral("The template \"%1\" names an unknown field \"QX\" of table \"t\" in cell "
                        "C2 of sheet \"Results\".")
             .arg(templatePath)},
        {"malformed tag", withCell("<#t.>"), templatePath, path("out.xlsx"), true,
         QStringLiteral("The template \"%1\" holds the malformed tag \"<#t.>\" in cell C2 of "
                        "sheet \"Results\".")
             .arg(templatePath)},
        {"output folder missing", withCell("<#t.NAME>"), templatePath, missingFolderOutput, true,
         QStringLiteral("The workbook \"%1\" cannot be written: ").arg(missingFolderOutput)},
        {"overwriting not allowed", withCell("<#t.NAME>"), templatePath, templatePath, false,
         QStringLiteral("The workbook \"%1\" already exists.").arg(templatePath)},
    };
    const MemoryTable table = sampleTable();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        TemplateReport report(c.overwrite);
        report.addTable(QStringLiteral("t"), table);
        try {
            report.run(c.templateFile, c.output);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().startsWith(c.expected)) << error.message().toStdString();
        }
        // No case may leave out.xlsx behind, including the cases that fail only after reading the
        // template.
        EXPECT_FALSE(QFile::exists(path("out.xlsx")));
    }
}

// A table that claims more records than a worksheet holds; its values are never read.
class HugeTable : public ReportSource
{
public:
    int fieldCount() const override { return 1; }
    QString fieldName(int) const override { return QStringLiteral("QZ"); }
    bool isNumeric(int) const override { return true; }
    // As many records as a worksheet has rows: from the tagged row 2 the last record would land on
    // row 1048577.
    int recordCount() const override { return 1048576; }
    bool isNull(int, int) const override { return false; }
    double number(int, int) const override { return 0.0; }
    QString text(int, int) const override { return {}; }
};

TEST_F(TemplateReportTest, RecordsBeyondTheLastWorksheetRowAreAnError)
{
    // The tagged row is row 2, holding shared string 0, the QZ tag.
    writeWorkbook(path("template.xlsx"),
                  {{"Results", "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>", ""}},
                  {"<#t.QZ>"});
    const HugeTable table;
    EXPECT_THROW(runReport(table), Error);
    // The error comes before anything is written.
    EXPECT_FALSE(QFile::exists(path("out.xlsx")));
}

// Runs inside runs are not rich text that a spreadsheet program writes, but a template may
// hold them: nested 50,000 deep in a template of a few kilobytes, they are read without one
// level of recursion per run.
TEST_F(TemplateReportTest, RichTextNestedDeepIsReadWithoutRecursion)
{
    std::string nested;
    for (int depth = 0; depth < 50000; ++depth)
        nested += "<r>";
    nested += "<t>x</t>";
    for (int depth = 0; depth < 50000; ++depth)
        nested += "</r>";
    writeWorkbook(path("template.xlsx"),
                  {{"Results",
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                    "<c r=\"C1\" t=\"inlineStr\"><is>" + nested + "</is></c></row>",
                    ""}});
    // Shared string 0 becomes the NAME tag and shared string 1, used by B1, the deeply nested rich
    // text.
    replaceEntry(path("template.xlsx"), "xl/sharedStrings.xml",
                 "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<si><t>&lt;#t.NAME&gt;</t></si><si>" + nested + "</si></sst>");
    // Checks that a template of only a few kilobytes holds the deep nesting.
    EXPECT_LT(QFileInfo(path("template.xlsx")).size(), 4096);
    const MemoryTable table = twoRecords();
    runReport(table);

    const auto cells = resultCells(path("out.xlsx"));
    EXPECT_EQ(cells.at("A1").value, "a");
    EXPECT_EQ(cells.at("A2").value, "b");
    // C1 holds no tag but lies in the tagged row, so it is copied to row 2 as well.
    EXPECT_EQ(cells.count("C2"), 1u); // the cell without tags copied to the second record
}

// Row numbers that would put rows out of order, twice or past the end of the sheet in the
// output are refused before anything is written.
TEST_F(TemplateReportTest, RowsThatCannotBeWrittenInOrderAreRefused)
{
    // A row whose A cell holds shared string 0, the NAME tag, so the row repeats per record.
    const auto tagRow = [](const std::string &row) {
        return "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>0</v></c></row>";
    };
    // A row with a plain number and no tag.
    const auto plainRow = [](const std::string &row) {
        return "<row r=\"" + row + "\"><c r=\"B" + row + "\"><v>1</v></c></row>";
    };
    struct Case
    {
        const char *name;
        std::string rows;
        QString expected;
    };
    const QString beyond = QStringLiteral("The template \"%1\" has row %2 on sheet \"Results\": a "
                                          "worksheet has at most 1048576 rows.");
    const QString order = QStringLiteral("The template \"%1\" has row %2 of sheet \"Results\" "
                                         "twice or after a row below it; a worksheet's rows must "
                                         "go from top to bottom.");
    const QString tooMany = QStringLiteral("The records do not fit on sheet \"Results\" of the "
                                           "template \"%1\": a worksheet has at most 1048576 rows.");
    const QString templatePath = path("template.xlsx");
    // Worked limits: a tagged row at 1048575 with three records needs rows up to 1048577; a tagged
    // row at 3 pushes a row at 1048575 down by two to 1048577; a row too large for an int is
    // reported as 2147483647; a row without a number after 1048576 takes 1048577.
    const Case cases[] = {
        {"tagged row near the largest int", tagRow("2147483647"),
         beyond.arg(templatePath, QStringLiteral("2147483647"))},
        {"row number beyond any int", plainRow("1") + tagRow("99999999999"),
         beyond.arg(templatePath, QStringLiteral("2147483647"))},
        {"row below the sheet under a tagged row", tagRow("2") + plainRow("1048577"),
         beyond.arg(templatePath, QStringLiteral("1048577"))},
        {"tagged rows out of order", tagRow("3") + tagRow("2") + plainRow("4"),
         order.arg(templatePath, QStringLiteral("2"))},
        {"same row number twice", tagRow("2") + plainRow("2"),
         order.arg(templatePath, QStringLiteral("2"))},
        {"a row without number after the last row",
         tagRow("2") + plainRow("1048576") + "<row><c><v>1</v></c></row>",
         beyond.arg(templatePath, QStringLiteral("1048577"))},
        {"records pushing the tagged row past the end", tagRow("1048575"), tooMany.arg(templatePath)},
        {"records pushing a row below past the end", tagRow("3") + plainRow("1048575"),
         tooMany.arg(templatePath)},
    };
    // Three records, so the tagged row grows by two rows.
    MemoryTable table = sampleTable();
    for (const char *name : {"a", "b", "c"})
        table.append({QString::fromLatin1(name), 1.0, 2.0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeWorkbook(templatePath, {{"Results", c.rows, ""}}, {"<#t.NAME>"});
        EXPECT_EQ(vesk::test::thrownMessage([&] { runReport(table); }), c.expected);
        EXPECT_FALSE(QFile::exists(path("out.xlsx")));
    }
}

// References below the last cell follow the rows as far as the end of the sheet: a range
// ends there, and what would move past it entirely becomes #REF!; so do areas.
TEST_F(TemplateReportTest, ReferencesMovingPastTheLastRowStopAtIt)
{
    // Two records move everything below row 2 down by one: B1048575 becomes B1048576, B1048576
    // falls off the sheet and becomes #REF!, and the range ending at 1048576 keeps its end.
    writeWorkbook(path("template.xlsx"),
                  {{"Results",
                    "<row r=\"1\"><c r=\"A1\"><f>SUM(B2:B1048576)</f></c>"
                    "<c r=\"B1\"><f>B1048576+B1048575</f></c></row>"
                    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>",
                    "<mergeCells count=\"2\"><mergeCell ref=\"A1048575:B1048575\"/>"
                    "<mergeCell ref=\"A1048576:B1048576\"/></mergeCells>"}},
                  {"<#t.NAME>"});
    const MemoryTable table = twoRecords();
    runReport(table);

    const auto cells = resultCells(path("out.xlsx"));
    EXPECT_EQ(cells.at("A1").formula, "SUM(B2:B1048576)");
    EXPECT_EQ(cells.at("B1").formula, "#REF!+B1048576");
    // The merge on row 1048575 moves to the last row; the one already there falls off, leaving a
    // count of 1.
    EXPECT_NE(readEntry(path("out.xlsx"), "xl/worksheets/sheet1.xml")
                  .find("<mergeCells count=\"1\"><mergeCell ref=\"A1048576:B1048576\"/></mergeCells>"),
              std::string::npos);
}

// Damaged templates end in an error, never in a crash or a damaged output: every byte of the
// worksheet's XML is in turn replaced by characters that matter to XML and to tags.
TEST_F(TemplateReportTest, DamagedWorksheetsAreErrorsOrValidOutput)
{
    const std::string rows =
        "<row r=\"1\" ht=\"20\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is>"
        "<t>n=&lt;#t.RecordCount&gt;</t></is></c><c r=\"C1\"><f>SUM(A1:A1)</f></c></row>"
        "<row r=\"2\"><c r=\"A2\"><f>A1*2</f></c></row>";
    const std::string merges = "<mergeCells count=\"1\"><mergeCell ref=\"A2:B2\"/></mergeCells>";
    const MemoryTable table = twoRecords();
    // Cycled by position, so each offset gets one of these characters, chosen because they matter
    // in XML, tags, references or numbers.
    const char replacements[] = {'<', '>', '"', '#', ':', '0', '9', '$', '.', 'Z', '\''};
    const std::string whole = rows + merges;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        const char replacement = replacements[at % sizeof replacements];
        std::string damaged = whole;
        damaged[at] = replacement;
        SCOPED_TRACE(damaged);
        // Split at the undamaged length of the rows, so even damage that breaks the XML goes to
        // the same place in the sheet.
        writeWorkbook(path("template.xlsx"),
                      {{"Results", damaged.substr(0, rows.size()), damaged.substr(rows.size())}},
                      {"<#t.NAME>"});
        // Removed first, so after an Error the check sees only this run's output.
        QFile::remove(path("out.xlsx"));
        TemplateReport report(true);
        report.addTable(QStringLiteral("t"), table);
        try {
            report.run(path("template.xlsx"), path("out.xlsx"));
        } catch (const Error &) {
            EXPECT_FALSE(QFile::exists(path("out.xlsx")));
            continue;
        }
        pugi::xml_document output;
        // A run that succeeds must leave a sheet that parses as well-formed XML.
        EXPECT_TRUE(output.load_string(readEntry(path("out.xlsx"), "xl/worksheets/sheet1.xml").c_str()));
    }
}

// The calculation chain lists formula cells by their old places: the output leaves it out
// (the spreadsheet rebuilds it) instead of sending a stale one.
TEST_F(TemplateReportTest, CalculationChainIsLeftOut)
{
    writeWorkbook(path("template.xlsx"),
                  {{"Results",
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                    "<row r=\"2\"><c r=\"A2\"><f>COUNTA(A1:A1)</f><v>1</v></c></row>",
                    ""}},
                  {"<#t.NAME>"}, true);
    const MemoryTable table = twoRecords();
    runReport(table);

    EXPECT_FALSE(hasEntry(path("out.xlsx"), "xl/calcChain.xml"));
    EXPECT_EQ(readEntry(path("out.xlsx"), "[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_EQ(readEntry(path("out.xlsx"), "xl/_rels/workbook.xml.rels").find("calcChain"),
              std::string::npos);
    // COUNTA(A1:A1) moves from row 2 to 3 and its range grows to cover both records.
    EXPECT_EQ(resultCells(path("out.xlsx")).at("A3").formula, "COUNTA(A1:A2)");
}

} // namespace
} // namespace vesk::report::test
