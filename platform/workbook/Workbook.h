#pragma once

#include "platform/workbook/FormatContext.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/WorkbookData.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace vesk::workbook {

// A cell's displayed text, and whether the cell holds a number (its text then is the number
// as this reader formats it) rather than a text, a truth value or an error.
struct DisplayedCell
{
    QString text;
    bool number = false;
};

// The workbook reader of the import windows: opens an .xlsx or .xls file, keeps one sheet
// active, and gives that sheet's cells as the spreadsheet displays them. Sheets, rows,
// columns and cells are numbered from 1.
class Workbook
{
public:
    // Displayed numbers use the separators of `locale` (the user's own by default).
    explicit Workbook(const QLocale &locale = QLocale::system());

    // Reads the file, telling .xlsx from .xls by its first bytes. On failure throws
    // vesk::Error naming the file and keeps what was open before.
    void open(const QString &path);
    // Takes content already read; the active sheet becomes the one saved as active.
    void load(WorkbookData data);

    int sheetCount() const { return static_cast<int>(m_data.sheets.size()); }
    int activeSheet() const { return m_active + 1; }
    void setActiveSheet(int sheet);
    QString sheetName(int sheet) const;

    // The last row and column holding a cell in the active sheet; 0 when it has none.
    int rowCount() const;
    int columnCount() const;

    // The cells stored in a row (0 for a row without cells) and the column of the i-th.
    int cellCountInRow(int row) const;
    int cellColumn(int row, int index) const;

    // The cell's value with its number format applied; empty for a cell not stored. Throws
    // vesk::Error for a row or column outside what the file format allows.
    QString displayedText(int row, int column) const;
    // The same, with the kind of the cell.
    DisplayedCell displayedCell(int row, int column) const;

    // Row heights in points and column widths in characters of the default font; dividing by
    // the factors gives screen pixels.
    double rowHeight(int row) const;
    double columnWidth(int column) const;
    static double rowHeightFactor();
    static double columnWidthFactor();

    // What the file format allows: 1,048,576 rows by 16,384 columns (.xlsx), 65,536 by 256
    // (.xls).
    int maxRowCount() const;
    int maxColumnCount() const;

    // "A" to "Z", then "AA", "AB" and so on.
    static QString columnLetters(int column);

private:
    struct SheetExtent
    {
        int rows = 0;
        int columns = 0;
    };

    const Sheet *activeSheetData() const;
    const Row *findRow(int row) const;
    const Row &storedRow(int row) const;
    const Cell *storedCell(int row, int column) const;
    QString cellText(const Cell &cell) const;

    WorkbookData m_data;
    int m_active = 0;
    std::vector<NumberFormat> m_formats;
    NumberFormat m_generalFormat; // for a cell whose format index is out of range
    std::vector<SheetExtent> m_extents;
    // Cells are read row after row (preview, search, imports): the last row found is tried
    // first. An index into the active sheet's rows.
    mutable std::size_t m_lastRow = 0;
    QLocale m_locale;
    FormatContext m_context;
};

} // namespace vesk::workbook
