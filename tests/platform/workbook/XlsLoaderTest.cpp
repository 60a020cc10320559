/*
 * Checks the .xls loader against the .xlsx loader on twin fixtures, and checks two .xls-only
 * cases: long shared strings and sheet defaults. expectSameContent walks the sheets, then the
 * rows, the cells and the column widths of both results in parallel. It asserts each count before
 * indexing so the indexes stay in range, and nested SCOPED_TRACE calls name the sheet, row and
 * column of a failure. Sheet defaults are left out of the comparison because the twins differ
 * there: the .xls Formats sheet expects a default row height of 12.75, the .xlsx one 15.0.
 */
#include "WorkbookTestSupport.h"

#include "platform/workbook/WorkbookData.h"

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

// The fixtures hold the same content as .xls and .xlsx: the two loaders must agree cell for
// cell, in kind, value, text and format code, and on the sheet list, the active sheet, the
// date system, custom row heights and column widths.
void expectSameContent(const WorkbookData &xls, const WorkbookData &xlsx)
{
    EXPECT_EQ(xls.format, FileFormat::Xls);
    EXPECT_EQ(xls.activeSheet, xlsx.activeSheet);
    EXPECT_EQ(xls.date1904, xlsx.date1904);
    ASSERT_EQ(xls.sheets.size(), xlsx.sheets.size());
    for (std::size_t s = 0; s < xls.sheets.size(); ++s) {
        const Sheet &left = xls.sheets[s];
        const Sheet &right = xlsx.sheets[s];
        SCOPED_TRACE(left.name.toStdString());
        EXPECT_EQ(left.name, right.name);
        ASSERT_EQ(left.rows.size(), right.rows.size());
        for (std::size_t r = 0; r < left.rows.size(); ++r) {
            const Row &leftRow = left.rows[r];
            const Row &rightRow = right.rows[r];
            SCOPED_TRACE(leftRow.row);
            ASSERT_EQ(leftRow.row, rightRow.row);
            // A negative height marks a row with no custom height. The check is skipped only when
            // the .xlsx row has none, so the .xls row must match wherever the .xlsx row sets one.
            if (rightRow.height >= 0.0) {
                EXPECT_DOUBLE_EQ(leftRow.height, rightRow.height);
            }
            ASSERT_EQ(leftRow.cells.size(), rightRow.cells.size());
            for (std::size_t c = 0; c < leftRow.cells.size(); ++c) {
                const Cell &a = leftRow.cells[c];
                const Cell &b = rightRow.cells[c];
                SCOPED_TRACE(a.column);
                EXPECT_EQ(a.column, b.column);
                EXPECT_EQ(a.kind, b.kind);
                EXPECT_DOUBLE_EQ(a.number, b.number);
                // Text is compared only for text and error cells, while the number is compared for
                // every kind, so both loaders must fill it alike.
                if (a.kind == CellKind::Text || a.kind == CellKind::Error) {
                    EXPECT_EQ(textOf(xls, a), textOf(xlsx, b));
                }
                EXPECT_EQ(formatOf(xls, a), formatOf(xlsx, b));
            }
        }
        ASSERT_EQ(left.columnWidths.size(), right.columnWidths.size());
        for (std::size_t w = 0; w < left.columnWidths.size(); ++w) {
            EXPECT_EQ(left.columnWidths[w].first, right.columnWidths[w].first);
            EXPECT_EQ(left.columnWidths[w].last, right.columnWidths[w].last);
            EXPECT_DOUBLE_EQ(left.columnWidths[w].width, right.columnWidths[w].width);
        }
    }
}

TEST(XlsLoader, ReadsTheSameContentAsTheXlsxTwin)
{
    // Each stem names a .xls and .xlsx pair, compared as one case under its own trace.
    for (const char *stem : {"formats", "dates1904"}) {
        SCOPED_TRACE(stem);
        const QString base = fixture(stem);
        expectSameContent(loadXls(base + QStringLiteral(".xls")),
                          loadXlsx(base + QStringLiteral(".xlsx")));
    }
}

TEST(XlsLoader, ReadsLongSharedStringsSplitAcrossContinueRecords)
{
    const WorkbookData data = loadXls(fixture("formats.xls"));
    const Sheet &sheet = sheetNamed(data, QStringLiteral("Strings"));
    const Cell *latin = cellAt(sheet, 50, 1);
    const Cell *greek = cellAt(sheet, 70, 1);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(greek, nullptr);
    // The expected texts are built with repeated. 120 copies of a 13-character piece make 1560
    // characters, and 90 copies of the 12-character Greek piece make 1080. Each must come back as
    // one joined string.
    EXPECT_EQ(textOf(data, *latin), QStringLiteral("Long text 50 ").repeated(120));
    EXPECT_EQ(textOf(data, *greek), QStringLiteral("Ολιβίνης 70 ").repeated(90));
}

TEST(XlsLoader, ReadsTheSheetDefaults)
{
    const WorkbookData data = loadXls(fixture("formats.xls"));
    const Sheet &sheet = sheetNamed(data, QStringLiteral("Formats"));
    EXPECT_DOUBLE_EQ(sheet.defaultRowHeight, 12.75);
    EXPECT_DOUBLE_EQ(sheet.defaultColumnWidth, 8.43);
}

} // namespace
} // namespace vesk::workbook::test
