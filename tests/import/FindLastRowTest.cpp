/*
 * Checks findLastRow, which reads a From row text and some column letters and returns the last row
 * of the run of filled cells that follows, or a message when the From row text is refused. Each
 * test builds a one-sheet workbook with columnC and its texts with filledRows. Column A is filled
 * in every row, so a scan of the wrong column gives a different answer. The tables pair a From row
 * and letters with the expected To row. They cover gaps, blank texts, signed and hexadecimal
 * numbers, and the row and column limits of the .xls and .xlsx formats.
 */
#include "import/FindLastRow.h"

#include <gtest/gtest.h>

#include <map>

namespace vesk {
namespace {

using workbook::Cell;
using workbook::CellKind;
using workbook::FileFormat;
using workbook::Row;
using workbook::WorkbookData;

// A one-sheet workbook whose column C holds the given texts by row; column A is filled in
// every one of those rows so that a scan of the wrong column would show.
workbook::Workbook columnC(const std::map<int, QString> &texts, FileFormat format = FileFormat::Xlsx)
{
    WorkbookData data;
    data.format = format;
    data.sheets.resize(1);
    for (const auto &[row, text] : texts) {
        Cell a;
        a.column = 1;
        a.kind = CellKind::Text;
        // a takes the index that "filled" is about to get. c copies a and then points at the next
        // index, where the given text lands, so each row adds two strings.
        a.text = static_cast<int>(data.strings.size());
        Cell c = a;
        c.column = 3;
        data.strings.push_back(QStringLiteral("filled"));
        c.text = static_cast<int>(data.strings.size());
        data.strings.push_back(text);
        data.sheets[0].rows.push_back(Row{row, -1.0, {a, c}});
    }
    workbook::Workbook book;
    book.load(std::move(data));
    return book;
}

std::map<int, QString> filledRows(int first, int last)
{
    std::map<int, QString> rows;
    for (int r = first; r <= last; ++r)
        rows[r] = QStringLiteral("%1").arg(r * 1.5);
    return rows;
}

TEST(FindLastRowTest, StopsBeforeTheFirstEmptyCellAfterTheFromRow)
{
    // gapAtThree leaves rows 1, 2 and 4 to 10 filled. blanks overwrites row 6 with blanks and
    // control characters only, which must count as empty.
    auto gapAtThree = filledRows(1, 10);
    gapAtThree.erase(3);
    auto blanks = filledRows(2, 10);
    blanks[6] = QStringLiteral(" \t\r\n ");
    const struct
    {
        const char *name;
        std::map<int, QString> rows;
        const char *fromRow;
        std::int32_t toRow;
    } cases[] = {
        {"rows 2 to 10 filled", filledRows(2, 10), "2", 10},
        {"From row itself empty", filledRows(3, 10), "2", 10},
        {"row 3 empty", gapAtThree, "2", 2},
        {"blanks and control characters only", blanks, "2", 5},
        {"blank before the number", filledRows(2, 10), " 7", 10},
        {"From row past the data", filledRows(2, 10), "20", 20},
        {"From row 0", filledRows(1, 4), "0", 4},
        {"From row below 0", filledRows(1, 5), "-3", 5},
        {"From row below 0, row 1 empty", filledRows(2, 5), "-3", 0},
        {"hexadecimal From row", filledRows(2, 40), "$10", 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The lower-case letter "c" names the same column C as the upper-case "C" of the other
        // tests.
        const LastRowResult result = findLastRow(columnC(c.rows), QString::fromLatin1(c.fromRow), QStringLiteral("c"));
        // Every case here gives a From row the parser accepts, so each must come back with an
        // empty message and a From row.
        EXPECT_TRUE(result.message.isEmpty());
        ASSERT_TRUE(result.fromRow.has_value());
        EXPECT_EQ(result.toRow, c.toRow);
    }
}

TEST(FindLastRowTest, BadFromRowGivesTheMessage)
{
    // These are a trailing blank, an empty text, a decimal, letters, and one past the largest
    // 32-bit int. Each must give the message, no From row and a To row of 0.
    for (const char *text : {"7 ", "", "2.0", "abc", "2147483648"}) {
        SCOPED_TRACE(text);
        const LastRowResult result = findLastRow(columnC(filledRows(1, 5)), QString::fromLatin1(text), QStringLiteral("C"));
        EXPECT_EQ(result.message, QStringLiteral("Incorrect value entered for From row"));
        EXPECT_FALSE(result.fromRow.has_value());
        EXPECT_EQ(result.toRow, 0);
    }
}

TEST(FindLastRowTest, EmptyLettersScanColumnA)
{
    auto rows = filledRows(2, 8);
    // An empty text in C still leaves that row's A cell filled, so only the scanned column decides
    // whether row 5 ends the run: A gives 8 and C gives 4.
    rows[5] = QString(); // column C empty here, column A still filled
    EXPECT_EQ(findLastRow(columnC(rows), QStringLiteral("2"), QString()).toRow, 8);
    EXPECT_EQ(findLastRow(columnC(rows), QStringLiteral("2"), QStringLiteral("C")).toRow, 4);
}

// Reads that always fail count as filled cells, so these scans would never end without the
// stop at the format's last row and last column.
TEST(FindLastRowTest, EndsWhereTheFileFormatEnds)
{
    const struct
    {
        const char *name;
        FileFormat format;
        const char *letters;
        const char *fromRow;
        std::int32_t toRow;
    } cases[] = {
        {"column number below 1", FileFormat::Xlsx, "0", "2", 2},
        {"column text beginning with a blank", FileFormat::Xlsx, " A", "-3", 0},
        {"column past the .xls columns", FileFormat::Xls, "IW", "2", 2},
        {"From row at the last .xls row", FileFormat::Xls, "C", "65536", 65536},
        {"From row past the last .xlsx row", FileFormat::Xlsx, "C", "2000000", 2000000},
        {"largest From row", FileFormat::Xlsx, "C", "2147483647", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case fills rows 1 to 5 of column C. The expected To row shows where the scan stops
        // for letters and From rows beyond the format; "2147483647", for example, comes back
        // unchanged.
        const LastRowResult result = findLastRow(columnC(filledRows(1, 5), c.format), QString::fromLatin1(c.fromRow),
                                                 QString::fromLatin1(c.letters));
        EXPECT_EQ(result.toRow, c.toRow);
    }
}

TEST(FindLastRowTest, ColumnFilledToTheLastXlsRowStopsThere)
{
    // Rows 60000 to 65536 are all filled, so only the last .xls row, 65536, can end this scan.
    EXPECT_EQ(findLastRow(columnC(filledRows(60000, 65536), FileFormat::Xls), QStringLiteral("60000"),
                          QStringLiteral("C")).toRow,
              65536);
}

} // namespace
} // namespace vesk
