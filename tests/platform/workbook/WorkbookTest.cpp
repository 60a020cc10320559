/*
 * Builds WorkbookData by hand and loads it into Workbook to check what the reader shows: sheet
 * selection, the stored cells of a row, the text of each kind of cell, and the cell range each
 * file format allows. It also checks the locale of numbers, sizes in pixels and column letters.
 * twoSheets is the shared input, and Workbook's row and cell reads address its active sheet, so
 * each test sets that sheet first or relies on the saved one. open is checked last, against files
 * written to a temporary folder, for keeping the loaded workbook when it fails.
 */
#include "platform/Error.h"
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <cmath>

namespace vesk::workbook {
namespace {

// Leaves kind at Cell's default, which these tests display as a number. format indexes
// data.formats.
Cell number(int column, double value, int format = 0)
{
    Cell cell;
    cell.column = column;
    cell.number = value;
    cell.format = format;
    return cell;
}

// string is an index into data.strings, not the text itself.
Cell text(int column, int string, int format = 0)
{
    Cell cell;
    cell.column = column;
    cell.kind = CellKind::Text;
    cell.text = string;
    cell.format = format;
    return cell;
}

// Two sheets, the second saved as active: "Notes" with one cell, "Data" with a gap row, a
// gap column, every kind of cell, row heights and column widths.
WorkbookData twoSheets(FileFormat format = FileFormat::Xlsx)
{
    WorkbookData data;
    data.format = format;
    // Indices 0, 1 and 2; the error cell in row 4 uses index 2.
    data.strings = {QStringLiteral("SAMPLENUM"), QStringLiteral("BHVO-2"), QStringLiteral("#DIV/0!")};
    // Format indices run 0 to 3. Index 3 wraps a text in angle brackets, so A1's text stored in C1
    // shows as <SAMPLENUM>.
    data.formats = {QStringLiteral("General"), QStringLiteral("0.00"), QStringLiteral("yyyy-mm-dd"),
                    QStringLiteral("\"<\"@\">\"")};

    Sheet notes;
    notes.name = QStringLiteral("Notes");
    // Row fields in order: the one-based row number, the height in points (-1.0 for the sheet
    // default), and the stored cells.
    notes.rows.push_back({1, -1.0, {text(1, 0)}});

    Sheet sheet;
    sheet.name = QStringLiteral("Data");
    sheet.rows.push_back({1, 30.0, {text(1, 0), text(3, 0, 3)}});
    // 45351.0 under yyyy-mm-dd shows as 2024-02-29. Column 4 is left empty as the gap column.
    sheet.rows.push_back({2, -1.0, {text(1, 1), number(2, 49.9, 1), number(3, 45351.0, 2), number(5, 1234.5678)}});
    sheet.rows.push_back({3, 9.75, {}}); // a height only, no cells
    Cell truth;
    truth.column = 1;
    truth.kind = CellKind::Boolean;
    // A Boolean cell keeps its value in number, and 1.0 shows as TRUE.
    truth.number = 1.0;
    Cell error;
    error.column = 2;
    error.kind = CellKind::Error;
    // An error cell's text is a string index, here pointing at "#DIV/0!".
    error.text = 2;
    // Format 99 is past the four formats, and the cell is shown under General.
    sheet.rows.push_back({4, -1.0, {truth, error, number(4, 7.0, 99)}});
    // Each range is first column, last column, width. Column 1 is 18.0 wide, and columns 3 and 4
    // share 3.5. Columns 2 and 5 take the default 8.43.
    sheet.columnWidths = {{1, 1, 18.0}, {3, 4, 3.5}};
    sheet.defaultRowHeight = 12.75;
    sheet.defaultColumnWidth = 8.43;

    data.sheets = {notes, sheet};
    // Zero-based in the data, while Workbook counts from 1, so this saves "Data" as active sheet
    // 2.
    data.activeSheet = 1;
    return data;
}

Workbook englishBook(WorkbookData data)
{
    Workbook book(QLocale(QLocale::English, QLocale::UnitedStates));
    book.load(std::move(data));
    return book;
}

TEST(WorkbookTest, SheetsAndTheSavedActiveSheet)
{
    Workbook book = englishBook(twoSheets());
    EXPECT_EQ(book.sheetCount(), 2);
    // The saved active sheet is restored on load, so reads start on "Data" with its 4 rows and 5
    // columns.
    EXPECT_EQ(book.activeSheet(), 2);
    EXPECT_EQ(book.sheetName(1), QStringLiteral("Notes"));
    EXPECT_EQ(book.sheetName(2), QStringLiteral("Data"));
    EXPECT_EQ(book.rowCount(), 4);
    EXPECT_EQ(book.columnCount(), 5);

    book.setActiveSheet(1);
    EXPECT_EQ(book.activeSheet(), 1);
    EXPECT_EQ(book.rowCount(), 1);
    EXPECT_EQ(book.columnCount(), 1);
    EXPECT_EQ(book.displayedText(2, 2), QString()); // reads address the new active sheet

    // Sheet numbers outside 1..2 throw, and the failed calls leave sheet 1 active.
    EXPECT_THROW(book.setActiveSheet(0), Error);
    EXPECT_THROW(book.setActiveSheet(3), Error);
    EXPECT_THROW(book.sheetName(3), Error);
    EXPECT_EQ(book.activeSheet(), 1);
}

TEST(WorkbookTest, StoredCellsOfARow)
{
    Workbook book = englishBook(twoSheets());
    // Row 2 stores four cells, in columns 1, 2, 3 and 5, so the fourth stored cell is in column 5,
    // past the gap.
    EXPECT_EQ(book.cellCountInRow(2), 4);
    EXPECT_EQ(book.cellColumn(2, 1), 1);
    EXPECT_EQ(book.cellColumn(2, 4), 5);
    // A row with a height but no cells and a row that was never stored both count 0 cells.
    EXPECT_EQ(book.cellCountInRow(3), 0);
    EXPECT_EQ(book.cellCountInRow(1000), 0);
    // cellColumn's index runs from 1 to the row's count, so 5, 0 and any index on the empty row 3
    // throw.
    EXPECT_THROW(book.cellColumn(2, 5), Error);
    EXPECT_THROW(book.cellColumn(2, 0), Error);
    EXPECT_THROW(book.cellColumn(3, 1), Error);
}

TEST(WorkbookTest, DisplayedTextOfEveryKindOfCell)
{
    Workbook book = englishBook(twoSheets());
    // Addresses are a one-based row and column. Empty cells, the gap column, the row past the data
    // and the last .xlsx cell all show as an empty string.
    const struct
    {
        int row;
        int column;
        const char *expected;
    } cases[] = {
        {1, 1, "SAMPLENUM"}, {1, 2, ""},     {1, 3, "<SAMPLENUM>"}, {2, 1, "BHVO-2"},
        {2, 2, "49.90"},     {2, 3, "2024-02-29"}, {2, 4, ""},   {2, 5, "1234.5678"},
        {3, 1, ""},          {4, 1, "TRUE"}, {4, 2, "#DIV/0!"},    {4, 4, "7"}, // unknown format: General
        {5, 1, ""},          {1048576, 16384, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(book.displayedText(c.row, c.column).toStdString(), c.expected);
    }
}

TEST(WorkbookTest, CellsOutsideTheFileFormatFail)
{
    // The last row and column each format allows. One past either, or zero or a negative number,
    // must throw, while the last cell itself reads as empty.
    const struct
    {
        FileFormat format;
        int lastRow;
        int lastColumn;
    } formats[] = {{FileFormat::Xlsx, 1048576, 16384}, {FileFormat::Xls, 65536, 256}};
    for (const auto &f : formats) {
        Workbook book = englishBook(twoSheets(f.format));
        SCOPED_TRACE(f.lastRow);
        EXPECT_EQ(book.maxRowCount(), f.lastRow);
        EXPECT_EQ(book.maxColumnCount(), f.lastColumn);
        EXPECT_NO_THROW(book.displayedText(f.lastRow, f.lastColumn));
        EXPECT_THROW(book.displayedText(f.lastRow + 1, 1), Error);
        EXPECT_THROW(book.displayedText(1, f.lastColumn + 1), Error);
        EXPECT_THROW(book.displayedText(0, 1), Error);
        EXPECT_THROW(book.displayedText(1, 0), Error);
        EXPECT_THROW(book.displayedText(-5, -5), Error);
    }
}

TEST(WorkbookTest, NumbersUseTheReadersLocale)
{
    // In German the decimal separator is a comma. 1234.5678 under General gets no grouping.
    Workbook book(QLocale(QLocale::German, QLocale::Germany));
    book.load(twoSheets());
    EXPECT_EQ(book.displayedText(2, 2), QStringLiteral("49,90"));
    EXPECT_EQ(book.displayedText(2, 5), QStringLiteral("1234,5678"));
}

TEST(WorkbookTest, RowHeightsAndColumnWidthsInPixels)
{
    Workbook book = englishBook(twoSheets());
    // Divides the reader's size by the factor and rounds to nearest, ties to even under the
    // default rounding mode, so 24.5 gives 24.
    const auto pixels = [](double size, double factor) { return std::nearbyint(size / factor); };
    // Row 1's 30 points give 40 pixels, and row 3's 9.75 points give 13.
    EXPECT_EQ(pixels(book.rowHeight(1), Workbook::rowHeightFactor()), 40);
    EXPECT_EQ(pixels(book.rowHeight(2), Workbook::rowHeightFactor()), 17); // sheet default 12.75 pt
    EXPECT_EQ(pixels(book.rowHeight(3), Workbook::rowHeightFactor()), 13);
    EXPECT_EQ(pixels(book.columnWidth(1), Workbook::columnWidthFactor()), 126);
    EXPECT_EQ(pixels(book.columnWidth(2), Workbook::columnWidthFactor()), 64); // default 8.43
    EXPECT_EQ(pixels(book.columnWidth(3), Workbook::columnWidthFactor()), 24); // 24.5, halves to even
    EXPECT_EQ(pixels(book.columnWidth(4), Workbook::columnWidthFactor()), 24); // 24.5, halves to even
    EXPECT_EQ(pixels(book.columnWidth(5), Workbook::columnWidthFactor()), 64);
}

TEST(WorkbookTest, ColumnLetters)
{
    const struct
    {
        int column;
        const char *letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"},
                 {703, "AAA"}, {16384, "XFD"}, {0, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(Workbook::columnLetters(c.column).toStdString(), c.letters) << c.column;
}

TEST(WorkbookTest, EmptyReaderAndEmptySheet)
{
    // A Workbook with nothing loaded answers with zero counts and an empty text instead of
    // throwing.
    Workbook book;
    EXPECT_EQ(book.sheetCount(), 0);
    EXPECT_EQ(book.rowCount(), 0);
    EXPECT_EQ(book.columnCount(), 0);
    EXPECT_EQ(book.displayedText(1, 1), QString());

    WorkbookData data;
    // One sheet with no name and no rows. With activeSheet not set in the data, Workbook reports
    // sheet 1.
    data.sheets.resize(1);
    book.load(data);
    EXPECT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.activeSheet(), 1);
    EXPECT_EQ(book.rowCount(), 0);
    EXPECT_EQ(book.columnCount(), 0);
}

TEST(WorkbookTest, OpenTellsFormatsByContentAndKeepsThePreviousWorkbookOnFailure)
{
    Workbook book = englishBook(twoSheets());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes bytes under the folder and returns the path, which the case table then uses.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Formats are told apart by content: a text file named .xlsx and an empty .xls both get the
    // general "not a workbook" message.
    const struct
    {
        QString path;
        const char *message; // what the error says after the file's name
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.xlsx")), ": cannot be opened"},
        {write("text.xlsx", "SAMPLENUM;SIO2\n"), ": is not an .xlsx or .xls workbook"},
        {write("empty.xls", ""), ": is not an .xlsx or .xls workbook"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            book.open(c.path);
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(c.path + QString::fromLatin1(c.message)))
                << e.message().toStdString();
        }
        // After each failed open the earlier workbook stays loaded, with its two sheets and B2
        // still showing 49.90.
        EXPECT_EQ(book.sheetCount(), 2);
        EXPECT_EQ(book.displayedText(2, 2), QStringLiteral("49.90"));
    }
}

} // namespace
} // namespace vesk::workbook
