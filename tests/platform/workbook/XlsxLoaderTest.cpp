#include "WorkbookTestSupport.h"

#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

// One expected cell of column B. Text is checked where given, the number otherwise.
struct ExpectedCell
{
    int row;
    CellKind kind;
    double number;
    const char *text;
    const char *format;
};

// Column B of the "Formats" sheet, as the fixture script writes it.
const ExpectedCell kFormatsColumn[] = {
    {2, CellKind::Number, 1234.5678, nullptr, "General"},
    {3, CellKind::Number, 3.14159, nullptr, "0.00"},
    {4, CellKind::Number, 1234567.891, nullptr, "#,##0.00"},
    {5, CellKind::Number, 0.256, nullptr, "0%"},
    {6, CellKind::Number, 0.12345, nullptr, "0.00%"},
    {7, CellKind::Number, 12345.678, nullptr, "0.00E+00"},
    {8, CellKind::Number, 1.25, nullptr, "# ?/?"},
    {9, CellKind::Number, 3.14159, nullptr, "# ?\?/?\?"},
    {10, CellKind::Text, 0, "00123", "@"},
    {11, CellKind::Number, 42.5, nullptr, "@"},
    {12, CellKind::Number, 45351, nullptr, "yyyy-mm-dd"},
    {13, CellKind::Number, 45351, nullptr, "d-mmm-yy"},
    {14, CellKind::Number, 45351.57326388889, nullptr, "h:mm:ss"},
    {15, CellKind::Number, 45351.57326388889, nullptr, "h:mm AM/PM"},
    {16, CellKind::Number, 45351.57326388889, nullptr, "yyyy-mm-dd hh:mm"},
    {17, CellKind::Number, 1.5, nullptr, "[h]:mm"},
    {18, CellKind::Number, -1234.5, nullptr, "#,##0.00;[Red]-#,##0.00;\"zero\";@"},
    {19, CellKind::Number, 0, nullptr, "#,##0.00;[Red]-#,##0.00;\"zero\";@"},
    {20, CellKind::Number, 47.25, nullptr, "0.0\" wt%\""},
    {21, CellKind::Number, 12, nullptr, "0\\ \\p\\p\\m"},
    {22, CellKind::Boolean, 1, nullptr, "General"},
    {23, CellKind::Boolean, 0, nullptr, "General"},
    {24, CellKind::Error, 0, "#DIV/0!", "General"},
    {25, CellKind::Number, 6.28318, nullptr, "0.00"},
    {26, CellKind::Text, 0, "ab", "General"},
    {27, CellKind::Text, 0, "shared text", "General"},
    {28, CellKind::Text, 0, "inline string", "General"},
    {29, CellKind::Text, 0, "rich text run", "General"},
    {30, CellKind::Number, 123456789, nullptr, "General"},
    {31, CellKind::Number, 0.000123, nullptr, "General"},
};

TEST(XlsxLoader, ReadsSheetsAndTheActiveSheet)
{
    const WorkbookData data = loadXlsx(fixture("formats.xlsx"));
    EXPECT_EQ(data.format, FileFormat::Xlsx);
    ASSERT_EQ(data.sheets.size(), 4u);
    EXPECT_EQ(data.sheets[0].name, QStringLiteral("Analyses"));
    EXPECT_EQ(data.sheets[1].name, QStringLiteral("Formats"));
    EXPECT_EQ(data.sheets[2].name, QStringLiteral("Strings"));
    EXPECT_EQ(data.sheets[3].name, QStringLiteral("Empty"));
    // activeSheet counts from 0, so 1 is the Formats sheet.
    EXPECT_EQ(data.activeSheet, 1);
    EXPECT_FALSE(data.date1904);
    // The Empty sheet yields no rows at all.
    EXPECT_TRUE(data.sheets[3].rows.empty());
}

TEST(XlsxLoader, ReadsValuesKindsAndFormatCodes)
{
    const WorkbookData data = loadXlsx(fixture("formats.xlsx"));
    const Sheet &sheet = sheetNamed(data, QStringLiteral("Formats"));
    for (const ExpectedCell &expected : kFormatsColumn) {
        SCOPED_TRACE(expected.row);
        // Column B holds the values, and column A labels each row, as row 2's "General" checked
        // below shows.
        const Cell *cell = cellAt(sheet, expected.row, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, expected.kind);
        if (expected.text != nullptr) {
            EXPECT_EQ(textOf(data, *cell), QString::fromUtf8(expected.text));
        } else {
            EXPECT_DOUBLE_EQ(cell->number, expected.number);
        }
        EXPECT_EQ(formatOf(data, *cell), QString::fromUtf8(expected.format));
    }
    const Cell *label = cellAt(sheet, 2, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(textOf(data, *label), QStringLiteral("General"));
}

TEST(XlsxLoader, ReadsRowHeightsColumnWidthsAndDefaults)
{
    const WorkbookData data = loadXlsx(fixture("formats.xlsx"));
    const Sheet &sheet = sheetNamed(data, QStringLiteral("Formats"));
    // Row 3 is asserted present first, since rowAt gives null for a row that is not stored.
    ASSERT_NE(rowAt(sheet, 3), nullptr);
    EXPECT_DOUBLE_EQ(rowAt(sheet, 3)->height, 25.5);
    EXPECT_DOUBLE_EQ(rowAt(sheet, 5)->height, 9.75);
    // Row 4 is stored but has no custom height, which reads as negative. Column 3 likewise has no
    // width.
    EXPECT_LT(rowAt(sheet, 4)->height, 0.0);
    EXPECT_DOUBLE_EQ(widthOf(sheet, 1), 24.0);
    EXPECT_DOUBLE_EQ(widthOf(sheet, 2), 16.25);
    EXPECT_LT(widthOf(sheet, 3), 0.0);
    EXPECT_DOUBLE_EQ(widthOf(sheet, 4), 3.5);
    EXPECT_DOUBLE_EQ(sheet.defaultRowHeight, 15.0);
    EXPECT_DOUBLE_EQ(sheet.defaultColumnWidth, 8.43);
}

TEST(XlsxLoader, ReadsTheDateSystem)
{
    const WorkbookData data = loadXlsx(fixture("dates1904.xlsx"));
    EXPECT_TRUE(data.date1904);
    const Cell *date = cellAt(data.sheets[0], 1, 2);
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->number, 45351.0 - 1462.0); // 2024-02-29 counted from 1904-01-01
}

// Prefixed element names, cells and rows without positions, relative and absolute targets
// that climb folders, an unsorted sheet and escaped characters.
TEST(XlsxLoader, ReadsLessUsualButValidWriting)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("unusual.xlsx"));
    ZipEntries entries = minimalXlsx(
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetFormatPr defaultRowHeight=\"12.75\" defaultColWidth=\"10\"/>"
        "<x:sheetData>"
        "<x:row r=\"4\"><x:c r=\"C4\"><x:v>2</x:v></x:c><x:c r=\"A4\"><x:v> 1.5e3 </x:v></x:c></x:row>"
        "<x:row><x:c t=\"inlineStr\"><x:is><x:t>a_x000D_b</x:t></x:is></x:c><x:c t=\"b\"><x:v>1</x:v></x:c></x:row>"
        "<x:row r=\"2\"><x:c r=\"B2\" t=\"str\"><x:f>\"x\"</x:f><x:v> </x:v></x:c>"
        "<x:c r=\"C2\"><x:f>1/0</x:f><x:v></x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>");
    // The workbook target becomes absolute, with a dot segment.
    entries[0].second.replace("Target=\"xl/workbook.xml\"", "Target=\"/xl/./workbook.xml\"");
    // The sheet target is relative to the xl folder and climbs out and back in to xl/worksheets.
    entries[2].second.replace("Target=\"worksheets/sheet1.xml\"",
                              "Target=\"../xl/worksheets/sheet1.xml\"");
    writeZip(path, entries);

    const WorkbookData data = loadXlsx(path);
    ASSERT_EQ(data.sheets.size(), 1u);
    const Sheet &sheet = data.sheets[0];
    EXPECT_DOUBLE_EQ(sheet.defaultRowHeight, 12.75);
    EXPECT_DOUBLE_EQ(sheet.defaultColumnWidth, 10.0);
    // Rows come back sorted as 2, 4 and 5. The unnumbered row takes the number after the row 4
    // before it.
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0].row, 2);
    EXPECT_EQ(sheet.rows[1].row, 4);
    EXPECT_EQ(sheet.rows[2].row, 5);
    ASSERT_EQ(sheet.rows[0].cells.size(), 1u); // the uncalculated formula stores nothing
    // The str result keeps its single blank, while the number " 1.5e3 " has its blanks dropped.
    EXPECT_EQ(textOf(data, sheet.rows[0].cells[0]), QStringLiteral(" "));
    ASSERT_EQ(sheet.rows[1].cells.size(), 2u);
    // Cells are sorted by column too: A4, written after C4, comes first.
    EXPECT_EQ(sheet.rows[1].cells[0].column, 1);
    EXPECT_DOUBLE_EQ(sheet.rows[1].cells[0].number, 1500.0);
    EXPECT_EQ(sheet.rows[1].cells[1].column, 3);
    ASSERT_EQ(sheet.rows[2].cells.size(), 2u);
    // _x000D_ decodes to a carriage return. The two unnumbered cells take columns 1 and 2 in
    // order.
    EXPECT_EQ(textOf(data, sheet.rows[2].cells[0]), QStringLiteral("a\rb"));
    EXPECT_EQ(sheet.rows[2].cells[1].column, 2);
    EXPECT_EQ(sheet.rows[2].cells[1].kind, CellKind::Boolean);
}

} // namespace
} // namespace vesk::workbook::test
