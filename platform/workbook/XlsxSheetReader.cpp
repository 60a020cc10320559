/*
 * Streams one worksheet part into a Sheet. read walks the children of the document element and
 * hands sheetFormatPr, cols and sheetData to their readers. readRows walks each <row>, readCell
 * each <c> of it, and readValue turns the cell's value text into a kind and a value by the cell's
 * t attribute. A row or cell that omits its number follows the one before it. Across read calls
 * the reader keeps the workbook's string list, to which every text that is not a shared string is
 * appended, and a cache that gives equal error texts one entry. m_reference and m_valueText hold
 * copies, since views into the part end when the reader moves on.
 */
#include "platform/workbook/XlsxSheetReader.h"

#include "platform/workbook/IsoDateTime.h"
#include "platform/workbook/NumberText.h"
#include "platform/workbook/SheetLimits.h"
#include "platform/workbook/SheetTidying.h"
#include "platform/workbook/XlsxText.h"

namespace vesk::workbook {

namespace {

constexpr int kMaxRows = maxRows(FileFormat::Xlsx);
constexpr int kMaxColumns = maxColumns(FileFormat::Xlsx);

// The column of a cell reference such as "AB12" (the row part is the row element's), or 0
// when the reference does not start with column letters.
int columnOfReference(std::string_view reference)
{
    // Letters fold as base-26 digits with A as 1: "AB12" gives 1, then 1*26+2 = 28, and the scan
    // stops at '1'. Lowercase letters end the scan, so "ab1" gives 0. Past the column limit the
    // result is pinned one above it, which keeps a long run of letters from overflowing and still
    // fails the caller's range check.
    int column = 0;
    for (const char letter : reference) {
        if (letter < 'A' || letter > 'Z')
            break;
        column = column * 26 + (letter - 'A' + 1);
        if (column > kMaxColumns)
            return kMaxColumns + 1;
    }
    return column;
}

// On failure value is left as it was, so callers keep their defaults. The accepted range is 1 to
// limit.
bool parsePositive(std::optional<std::string_view> text, long long limit, int &value)
{
    long long parsed = 0;
    if (!text || !parseInteger(*text, parsed) || parsed < 1 || parsed > limit)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// As with parsePositive, value is untouched unless the text is a number of at least 0.
bool parseNonNegative(std::optional<std::string_view> text, double &value)
{
    double parsed = 0.0;
    if (!text || !parseNumber(*text, parsed) || parsed < 0.0)
        return false;
    value = parsed;
    return true;
}

bool isTrue(std::string_view text)
{
    return text == "1" || text == "true";
}

// The t attribute of a cell. No attribute, or a type not listed, means a number.
XlsxSheetReader::ValueType valueType(std::optional<std::string_view> type)
{
    using Type = XlsxSheetReader::ValueType;
    if (!type)
        return Type::Number;
    if (*type == "s")
        return Type::SharedString;
    if (*type == "inlineStr")
        return Type::InlineString;
    if (*type == "str")
        return Type::FormulaString;
    if (*type == "d")
        return Type::Date;
    if (*type == "b")
        return Type::Boolean;
    if (*type == "e")
        return Type::Error;
    return Type::Number;
}

// For error messages: the text as written, in quotes.
QString quoted(std::string_view text)
{
    return QLatin1Char('"') + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
           + QLatin1Char('"');
}

} // namespace

XlsxSheetReader::XlsxSheetReader(std::vector<QString> &strings, std::size_t sharedStringCount,
                                 const std::vector<int> &cellFormats, bool date1904)
    : m_strings(strings)
    , m_sharedStringCount(sharedStringCount)
    , m_cellFormats(cellFormats)
    , m_date1904(date1904)
{
}

Sheet XlsxSheetReader::read(XmlPullReader &part, const QString &name)
{
    Sheet sheet;
    sheet.name = name;
    part.next(); // the document element: a part without one is refused by the reader
    // Chart and dialog sheets have no cells: they stay empty sheets.
    while (part.nextChild(1)) {
        const std::string_view element = part.localName();
        if (element == "sheetFormatPr")
            readDefaults(part, sheet);
        else if (element == "cols")
            readColumns(part, sheet);
        else if (element == "sheetData")
            readRows(part, sheet);
    }
    // Consumes the rest of the part, so that it is checked to end with every element closed.
    part.readToEnd();
    tidySheet(sheet);
    return sheet;
}

// An explicit defaultColWidth wins. Only when it is missing or invalid is a width derived from
// baseColWidth, and a base outside 0..255 leaves the width as it was.
void XlsxSheetReader::readDefaults(const XmlPullReader &formatPr, Sheet &sheet) const
{
    parseNonNegative(formatPr.attribute("defaultRowHeight"), sheet.defaultRowHeight);
    long long base = 0;
    if (parseNonNegative(formatPr.attribute("defaultColWidth"), sheet.defaultColumnWidth))
        return;
    const auto baseText = formatPr.attribute("baseColWidth");
    if (baseText && parseInteger(*baseText, base) && base >= 0 && base <= 255)
        sheet.defaultColumnWidth = columnWidthFromBase(static_cast<int>(base));
}

void XlsxSheetReader::readColumns(XmlPullReader &cols, Sheet &sheet) const
{
    const int depth = cols.depth();
    while (cols.nextChild(depth)) {
        ColumnWidth range;
        // A <col> that lacks a valid min, max or width is skipped whole, and a range whose min is
        // above its max is dropped.
        if (cols.localName() != "col" || !parsePositive(cols.attribute("min"), kMaxColumns, range.first)
            || !parsePositive(cols.attribute("max"), kMaxColumns, range.last)
            || !parseNonNegative(cols.attribute("width"), range.width))
            continue;
        if (range.first <= range.last)
            sheet.columnWidths.push_back(range);
    }
}

// lastRow starts at 0, so a first row without r is row 1; after r="5", an unnumbered row is 6.
void XlsxSheetReader::readRows(XmlPullReader &sheetData, Sheet &sheet)
{
    const int depth = sheetData.depth();
    int lastRow = 0;
    std::size_t cellsOfLastRow = 0; // rows of one sheet tend to have the same number of cells
    while (sheetData.nextChild(depth)) {
        if (sheetData.localName() != "row")
            continue;
        Row row;
        const auto number = sheetData.attribute("r");
        if (!number)
            row.row = lastRow + 1;
        else if (!parsePositive(number, kMaxRows, row.row))
            sheetData.fail(QStringLiteral("row number ") + quoted(*number)
                           + QStringLiteral(" is outside the sheet"));
        // Only an unnumbered row that follows the last possible row gets here.
        if (row.row > kMaxRows)
            sheetData.fail(QStringLiteral("more rows than a sheet can hold"));
        lastRow = row.row;
        // A missing or bad ht leaves the row's height as constructed.
        parseNonNegative(sheetData.attribute("ht"), row.height);
        int lastColumn = 0;
        // Reserving the previous row's count saves regrowing the cells of sheets whose rows are
        // alike.
        row.cells.reserve(cellsOfLastRow);
        const int rowDepth = sheetData.depth();
        while (sheetData.nextChild(rowDepth)) {
            if (sheetData.localName() == "c")
                readCell(sheetData, row, lastColumn);
        }
        cellsOfLastRow = row.cells.size();
        // A row with no stored cells is kept only for its height.
        if (!row.cells.empty() || row.height >= 0.0)
            sheet.rows.push_back(std::move(row));
    }
}

void XlsxSheetReader::readCell(XmlPullReader &c, Row &row, int &lastColumn)
{
    // Views into the part last only until the reader moves on: what is needed is copied.
    m_reference.assign(c.attribute("r").value_or(std::string_view()));
    const ValueType type = valueType(c.attribute("t"));

    Cell cell;
    // A cell without r follows the previous cell of its row, and lastColumn starts at 0 for each
    // row. Otherwise its letters decide: "C7" gives 3. A reference without leading letters gives 0
    // and fails.
    cell.column = m_reference.empty() ? lastColumn + 1 : columnOfReference(m_reference);
    if (cell.column < 1 || cell.column > kMaxColumns)
        c.fail(QStringLiteral("cell reference ") + quoted(m_reference)
               + QStringLiteral(" is outside the sheet"));
    lastColumn = cell.column;
    long long xf = 0;
    // An s that is missing, bad or beyond the styles' cell formats leaves the cell's format as
    // constructed.
    if (const auto style = c.attribute("s"); style && parseInteger(*style, xf) && xf >= 0
                                              && xf < static_cast<long long>(m_cellFormats.size()))
        cell.format = m_cellFormats[static_cast<std::size_t>(xf)];

    // The last <v> or <is> holds the value. A string item is the value of an inline string
    // only; a <v> of an inline string, or an item of another type, reads as empty.
    bool hasValue = false;
    QString item;
    const int depth = c.depth();
    while (c.nextChild(depth)) {
        const std::string_view element = c.localName();
        // Each <v> or <is> replaces what an earlier one gave and clears the other, so only the
        // last one counts.
        if (element == "v") {
            m_valueText = c.elementText();
            item.clear();
            hasValue = true;
        } else if (element == "is") {
            item = xlsxStringItemText(c);
            m_valueText.clear();
            hasValue = true;
        }
    }
    // A cell with only a style and no value is not stored.
    if (!hasValue)
        return;
    if (type == ValueType::InlineString) {
        cell.kind = CellKind::Text;
        cell.text = textIndex(item);
        row.cells.push_back(cell);
    } else if (readValue(c, type, m_valueText, cell)) {
        row.cells.push_back(cell);
    }
}

// Shared string indexes are checked against m_sharedStringCount rather than the list's size, which
// grows with the texts of sheets. An index outside that range throws.
bool XlsxSheetReader::readValue(const XmlPullReader &part, ValueType type, std::string_view text,
                                Cell &cell)
{
    switch (type) {
    case ValueType::SharedString: {
        long long index = 0;
        if (!parseInteger(text, index) || index < 0
            || index >= static_cast<long long>(m_sharedStringCount))
            part.fail(QStringLiteral("cell ") + QString::fromStdString(m_reference)
                      + QStringLiteral(" names a shared string that does not exist"));
        cell.kind = CellKind::Text;
        cell.text = static_cast<int>(index);
        return true;
    }
    case ValueType::Date:
        // A date the date system cannot count keeps its text rather than being lost.
        if (const auto serial = serialFromIsoDateTime(trimmedNumberText(text), m_date1904)) {
            // Only the number is set; the cell's kind stays as constructed.
            cell.number = *serial;
        } else {
            cell.kind = CellKind::Text;
            cell.text = textIndex(xlsxDecodedText(text));
        }
        return true;
    case ValueType::FormulaString:
    case ValueType::InlineString:
        cell.kind = CellKind::Text;
        cell.text = textIndex(xlsxDecodedText(text));
        return true;
    case ValueType::Boolean:
        cell.kind = CellKind::Boolean;
        // Any text but "1" or "true" is false.
        cell.number = isTrue(text) ? 1.0 : 0.0;
        return true;
    case ValueType::Error:
        cell.kind = CellKind::Error;
        // Equal error texts share one entry of the string list.
        cell.text = errorIndex(text);
        return true;
    case ValueType::Number:
        break;
    }
    // An empty value is a formula not yet calculated: nothing is stored.
    if (trimmedNumberText(text).empty())
        return false;
    // Text that is not blank but does not parse as a number throws, naming the cell.
    if (!parseNumber(text, cell.number))
        part.fail(QStringLiteral("cell ") + QString::fromStdString(m_reference)
                  + QStringLiteral(" holds no valid number"));
    return true;
}

// Nothing is shared: every call appends a new entry, and its index is its position in the list.
int XlsxSheetReader::textIndex(const QString &text)
{
    m_strings.push_back(text);
    return static_cast<int>(m_strings.size()) - 1;
}

// The cache lives as long as the reader, so two "#N/A" cells, in any of the sheets it reads, get
// one index.
int XlsxSheetReader::errorIndex(std::string_view text)
{
    const QString error = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const auto found = m_errorIndexes.constFind(error);
    if (found != m_errorIndexes.constEnd())
        return *found;
    const int index = textIndex(error);
    m_errorIndexes.insert(error, index);
    return index;
}

} // namespace vesk::workbook
