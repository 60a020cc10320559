/*
 * Opens an .xlsx or .xls file, choosing the format by its leading bytes, and hands it to the
 * matching loader. It keeps the result with each number format compiled once and the used extent
 * of every sheet. All queries then go to the active sheet. Rows are found by binary search with a
 * one-row cache, and cells by a direct index guess followed by binary search. Each cell's text
 * comes from its compiled format under a context built from the locale and the workbook's date
 * system. Sheet, row, column and cell numbers in the interface are 1-based.
 */
#include "platform/workbook/Workbook.h"

#include "platform/Error.h"
#include "platform/workbook/SheetLimits.h"
#include "platform/workbook/XlsRefusals.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace vesk::workbook {

namespace {

constexpr double pointsPerPixel = 0.75;       // 72 points per inch on a 96 dpi screen
constexpr double digitWidthPixels = 7.0;      // the default font's digit at 96 dpi
constexpr double cellPaddingPixels = 5.0;     // stored widths include it; the default does not

constexpr std::array<char, 4> zipMagic{'P', 'K', '\x03', '\x04'};
constexpr std::array<char, 8> compoundFileMagic{'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};

FileFormat detectFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(path + QStringLiteral(": cannot be opened: ") + file.errorString());
    // Reads at most eight bytes. A shorter file can still match the four-byte zip prefix, but it
    // fails the exact compound-file comparison.
    const QByteArray head = file.read(compoundFileMagic.size());
    if (head.startsWith(QByteArrayView(zipMagic.data(), zipMagic.size())))
        return FileFormat::Xlsx;
    // The .xls loader refuses the workbooks of Excel 2 to 4 with the reason.
    if (head == QByteArrayView(compoundFileMagic.data(), compoundFileMagic.size()) || startsAsBareOldBiffStream(head))
        return FileFormat::Xls;
    throw Error(path + QStringLiteral(": is not an .xlsx or .xls workbook"));
}

} // namespace

Workbook::Workbook(const QLocale &locale)
    : m_locale(locale)
    , m_context(FormatContext::fromLocale(locale, false))
{
}

void Workbook::open(const QString &path)
{
    const FileFormat format = detectFormat(path);
    WorkbookData data = format == FileFormat::Xlsx ? loadXlsx(path) : loadXls(path);
    if (data.sheets.empty())
        throw Error(path + QStringLiteral(": holds no worksheet"));
    // Set after loading, so the detected format decides the sheet limits whatever the loader
    // filled in.
    data.format = format;
    load(std::move(data));
}

void Workbook::load(WorkbookData data)
{
    // Compiled in the order of data.formats, so a cell's format number indexes m_formats directly.
    std::vector<NumberFormat> formats;
    formats.reserve(data.formats.size());
    for (const QString &code : data.formats)
        formats.emplace_back(code);

    std::vector<SheetExtent> extents;
    extents.reserve(data.sheets.size());
    for (const Sheet &sheet : data.sheets) {
        SheetExtent extent;
        for (const Row &row : sheet.rows) {
            if (row.cells.empty())
                continue;
            extent.rows = std::max(extent.rows, row.row);
            // The last cell holds the row's highest column only because cells are kept ascending
            // by column. Rows without cells do not widen the extent.
            extent.columns = std::max(extent.columns, row.cells.back().column);
        }
        extents.push_back(extent);
    }

    const int sheets = static_cast<int>(data.sheets.size());
    // An active sheet from the file that is out of range falls back to the first sheet.
    m_active = data.activeSheet >= 0 && data.activeSheet < sheets ? data.activeSheet : 0;
    // Rebuilt on every load, because the date system belongs to the file, not to the locale.
    m_context = FormatContext::fromLocale(m_locale, data.date1904);
    m_formats = std::move(formats);
    m_extents = std::move(extents);
    m_data = std::move(data);
}

void Workbook::setActiveSheet(int sheet)
{
    if (sheet < 1 || sheet > sheetCount())
        throw Error(QStringLiteral("The workbook has no sheet %1").arg(sheet));
    // Stored 0-based; every index through m_active relies on it staying within the sheet count.
    m_active = sheet - 1;
}

QString Workbook::sheetName(int sheet) const
{
    if (sheet < 1 || sheet > sheetCount())
        throw Error(QStringLiteral("The workbook has no sheet %1").arg(sheet));
    return m_data.sheets[static_cast<std::size_t>(sheet - 1)].name;
}

const Sheet *Workbook::activeSheetData() const
{
    // There are no sheets, for example before anything has been loaded; callers then find no rows
    // and fall back to the defaults.
    if (m_data.sheets.empty())
        return nullptr;
    return &m_data.sheets[static_cast<std::size_t>(m_active)];
}

int Workbook::rowCount() const
{
    return m_extents.empty() ? 0 : m_extents[static_cast<std::size_t>(m_active)].rows;
}

int Workbook::columnCount() const
{
    return m_extents.empty() ? 0 : m_extents[static_cast<std::size_t>(m_active)].columns;
}

const Row *Workbook::findRow(int row) const
{
    const Sheet *sheet = activeSheetData();
    if (!sheet)
        return nullptr;
    const std::vector<Row> &rows = sheet->rows;
    // m_lastRow is a cache that const lookups update, so repeated lookups of the same row skip the
    // search. A stale index is only used after its row number has been checked.
    if (m_lastRow < rows.size() && rows[m_lastRow].row == row)
        return &rows[m_lastRow];
    // The binary search needs the rows in ascending order by number.
    const auto it = std::lower_bound(rows.begin(), rows.end(), row,
                                     [](const Row &r, int number) { return r.row < number; });
    if (it == rows.end() || it->row != row)
        return nullptr;
    m_lastRow = static_cast<std::size_t>(it - rows.begin());
    return &*it;
}

int Workbook::cellCountInRow(int row) const
{
    const Row *stored = findRow(row);
    return stored ? static_cast<int>(stored->cells.size()) : 0;
}

int Workbook::cellColumn(int row, int index) const
{
    const Row *stored = findRow(row);
    // index is 1-based and counts the stored cells of the row, not columns.
    if (!stored || index < 1 || index > static_cast<int>(stored->cells.size()))
        throw Error(QStringLiteral("Row %1 has no cell number %2").arg(row).arg(index));
    return stored->cells[static_cast<std::size_t>(index - 1)].column;
}

int Workbook::maxRowCount() const
{
    return maxRows(m_data.format);
}

int Workbook::maxColumnCount() const
{
    return maxColumns(m_data.format);
}

const Cell *Workbook::storedCell(int row, int column) const
{
    // A position beyond the format's limits is an error. Inside those limits, a cell that was
    // never stored gives nullptr and shows as empty.
    if (row < 1 || row > maxRowCount() || column < 1 || column > maxColumnCount())
        throw Error(QStringLiteral("Row %1, column %2 is outside the worksheet").arg(row).arg(column));
    const Row *stored = findRow(row);
    if (!stored)
        return nullptr;
    const std::vector<Cell> &cells = stored->cells;
    // Rows filled from column A on hold column c at index c - 1.
    const auto guess = static_cast<std::size_t>(column - 1);
    // In a row holding columns 1 to 10, column 7 sits at index 6 and is found without a search.
    // Otherwise the guess fails its column check and the binary search runs instead.
    if (guess < cells.size() && cells[guess].column == column)
        return &cells[guess];
    const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const Cell &c, int number) { return c.column < number; });
    if (it == cells.end() || it->column != column)
        return nullptr;
    return &*it;
}

QString Workbook::displayedText(int row, int column) const
{
    const Cell *cell = storedCell(row, column);
    return cell ? cellText(*cell) : QString();
}

DisplayedCell Workbook::displayedCell(int row, int column) const
{
    const Cell *cell = storedCell(row, column);
    if (!cell)
        return {};
    return {cellText(*cell), cell->kind == CellKind::Number};
}

QString Workbook::cellText(const Cell &cell) const
{
    // A string index outside the table gives an empty text rather than failing.
    const auto stringAt = [this](int index) {
        return index >= 0 && index < static_cast<int>(m_data.strings.size())
            ? m_data.strings[static_cast<std::size_t>(index)] : QString();
    };
    // A cell whose format number is not usable, such as -1, shows as General.
    const NumberFormat &format = cell.format >= 0 && cell.format < static_cast<int>(m_formats.size())
        ? m_formats[static_cast<std::size_t>(cell.format)] : m_generalFormat;
    switch (cell.kind) {
    case CellKind::Number:
        return format.format(cell.number, m_context);
    case CellKind::Text:
        return format.formatText(stringAt(cell.text));
    case CellKind::Boolean:
        // Booleans keep their value in number, and any nonzero value shows as TRUE.
        return cell.number != 0.0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellKind::Error:
        // Error cells take their text from the string table and ignore the format.
        return stringAt(cell.text);
    }
    return {};
}

double Workbook::rowHeight(int row) const
{
    const Row *stored = findRow(row);
    // A negative height marks a row that has no height of its own.
    if (stored && stored->height >= 0)
        return stored->height;
    const Sheet *sheet = activeSheetData();
    return sheet ? sheet->defaultRowHeight : Sheet{}.defaultRowHeight;
}

double Workbook::columnWidth(int column) const
{
    const Sheet *sheet = activeSheetData();
    const Sheet fallback;
    const Sheet &s = sheet ? *sheet : fallback;
    // upper_bound finds the first range starting after column. The range just before it is the
    // only one that can hold column, because the ranges are ascending and do not overlap.
    const auto it = std::upper_bound(s.columnWidths.begin(), s.columnWidths.end(), column,
                                     [](int number, const ColumnWidth &w) { return number < w.first; });
    if (it != s.columnWidths.begin() && column <= std::prev(it)->last)
        return std::prev(it)->width;
    // Defaults exclude the cell padding that stored widths include, so 5/7 of a digit is added;
    // for example, 8.43 becomes about 9.14.
    return s.defaultColumnWidth + cellPaddingPixels / digitWidthPixels;
}

double Workbook::rowHeightFactor()
{
    return pointsPerPixel;
}

double Workbook::columnWidthFactor()
{
    return 1.0 / digitWidthPixels;
}

QString Workbook::columnLetters(int column)
{
    QString letters;
    // Counts in base 26 with digits running from 1 to 26. For example, 28 gives 'B', then with n =
    // 1 gives 'A', so the result is "AB". 26 gives "Z", and 0 or less gives an empty string.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QLatin1Char(static_cast<char>('A' + (n - 1) % 26)));
    return letters;
}

} // namespace vesk::workbook
