/*
 * Opens the workbook fixtures through Workbook and compares what a reader sees across formats:
 * texts, column widths, row heights and the 1904 date system, each checked in both .xlsx and .xls.
 * Sheet and row numbers are one-based. setActiveSheet must come before reading a sheet's rows,
 * since reads address the active sheet. Every book uses the English (United States) locale, so the
 * expected texts are fixed.
 */
#include "platform/workbook/Workbook.h"

#include "WorkbookTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace vesk::workbook {
namespace {

// The US English locale fixes the decimal point and the grouping comma that the expected texts
// use, whatever the machine's locale.
Workbook opened(const char *name)
{
    Workbook book(QLocale(QLocale::English, QLocale::UnitedStates));
    book.open(test::fixture(name));
    return book;
}

// The same workbook saved as .xlsx and as .xls shows the same texts and column widths, also
// when the .xlsx stores its dates as ISO texts. (The default row heights differ: the two
// writers choose different default fonts.)
TEST(WorkbookFixtureTest, XlsxAndXlsShowTheSame)
{
    for (const char *file : {"formats.xlsx", "formats-iso-dates.xlsx"}) {
        SCOPED_TRACE(file);
        // xlsx stays const for sheet names and counts, while xlsxCopy of the same file is switched
        // sheet by sheet alongside xls.
        const Workbook xlsx = opened(file);
        Workbook xls = opened("formats.xls");
        Workbook xlsxCopy = opened(file);
        ASSERT_EQ(xlsx.sheetCount(), xls.sheetCount());
        EXPECT_EQ(xlsx.activeSheet(), xls.activeSheet());
        // Sheets are numbered from 1 to sheetCount.
        for (int sheet = 1; sheet <= xlsx.sheetCount(); ++sheet) {
            SCOPED_TRACE(xlsx.sheetName(sheet).toStdString());
            EXPECT_EQ(xlsx.sheetName(sheet), xls.sheetName(sheet));
            xlsxCopy.setActiveSheet(sheet);
            xls.setActiveSheet(sheet);
            // The grids must have the same size before cells are compared, so loop bounds taken
            // from xls cover both books.
            ASSERT_EQ(xlsxCopy.rowCount(), xls.rowCount());
            ASSERT_EQ(xlsxCopy.columnCount(), xls.columnCount());
            for (int row = 1; row <= xls.rowCount(); ++row) {
                for (int column = 1; column <= xls.columnCount(); ++column) {
                    EXPECT_EQ(xlsxCopy.displayedText(row, column), xls.displayedText(row, column))
                        << "row " << row << " column " << column;
                }
            }
            // EXPECT_DOUBLE_EQ allows only a few units in the last place, so both files must yield
            // the same width, not just the same pixel count.
            for (int column = 1; column <= xls.columnCount(); ++column)
                EXPECT_DOUBLE_EQ(xlsxCopy.columnWidth(column), xls.columnWidth(column)) << "column " << column;
        }
    }
}

TEST(WorkbookFixtureTest, RowHeightsSetInTheWorkbook)
{
    // Expected heights in points, at one-based sheet and row numbers, which both files must give
    // alike.
    const struct
    {
        int sheet;
        int row;
        double points;
    } heights[] = {{1, 1, 30.0}, {2, 3, 25.5}, {2, 5, 9.75}};
    for (const char *file : {"formats.xlsx", "formats.xls"}) {
        Workbook book = opened(file);
        for (const auto &h : heights) {
            book.setActiveSheet(h.sheet);
            EXPECT_DOUBLE_EQ(book.rowHeight(h.row), h.points) << file << " row " << h.row;
        }
    }
}

TEST(WorkbookFixtureTest, DisplayedTextsOfTheFormatsSheet)
{
    const char *expected[] = {
        "1234.5678", "3.14", "1,234,567.89", "26%", "12.35%", "1.23E+04", "1 1/4", "3 14/99",
        "00123", "42.5", "2024-02-29", "29-Feb-24", "13:45:30", "1:45 PM", "2024-02-29 13:45",
        "36:00", "-1,234.50", "zero", "47.3 wt%", "12 ppm", "TRUE", "FALSE", "#DIV/0!", "6.28",
        "ab", "shared text", "inline string", "rich text run", "123456789", "0.000123",
    };
    for (const char *file : {"formats.xlsx", "formats.xls"}) {
        SCOPED_TRACE(file);
        const Workbook book = opened(file);
        ASSERT_EQ(book.sheetName(book.activeSheet()), QStringLiteral("Formats"));
        // The expected texts are in column B from row 2 on, one per row, so the 30 entries cover
        // rows 2 to 31. Column A is printed only to name a failing row.
        int row = 2;
        for (const char *text : expected) {
            EXPECT_EQ(book.displayedText(row, 2).toStdString(), text)
                << "row " << row << ": " << book.displayedText(row, 1).toStdString();
            ++row;
        }
    }
}

// Each row: a value under a format in A, its code in B, what a spreadsheet shows in C.
TEST(WorkbookFixtureTest, DisplayedTextsAsASpreadsheetShowsThem)
{
    for (const char *file : {"displayed-texts.xlsx", "displayed-texts.xls"}) {
        SCOPED_TRACE(file);
        const Workbook book = opened(file);
        // Stops an empty sheet from passing with no rows compared.
        ASSERT_GT(book.rowCount(), 0);
        for (int row = 1; row <= book.rowCount(); ++row) {
            // Column B holds the format code, which is shown on failure.
            SCOPED_TRACE(book.displayedText(row, 2).toStdString());
            EXPECT_EQ(book.displayedText(row, 1).toStdString(), book.displayedText(row, 3).toStdString());
        }
    }
}

TEST(WorkbookFixtureTest, The1904DateSystem)
{
    for (const char *file : {"dates1904.xlsx", "dates1904-iso-dates.xlsx", "dates1904.xls"}) {
        SCOPED_TRACE(file);
        const Workbook book = opened(file);
        // Each file must give the same three texts, including the negative time -12:00 in row 3.
        EXPECT_EQ(book.displayedText(1, 2), QStringLiteral("2024-02-29"));
        EXPECT_EQ(book.displayedText(2, 2), QStringLiteral("1904-01-02"));
        EXPECT_EQ(book.displayedText(3, 2), QStringLiteral("-12:00"));
    }
}

} // namespace
} // namespace vesk::workbook
