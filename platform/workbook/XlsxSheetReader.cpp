#include "platform/workbook/XlsxSheetReader.h"

#include "platform/workbook/NumberText.h"
#include "platform/workbook/SheetLimits.h"
#include "platform/workbook/SheetTidying.h"
#include "platform/workbook/XlsxText.h"

#include <cstring>

namespace vesk::workbook {

namespace {

constexpr int kMaxRows = maxRows(FileFormat::Xlsx);
constexpr int kMaxColumns = maxColumns(FileFormat::Xlsx);

// The column of a cell reference such as "AB12" (the row part is the row element's), or 0
// when the reference does not start with column letters.
int columnOfReference(const char *reference)
{
    int column = 0;
    for (; *reference >= 'A' && *reference <= 'Z'; ++reference) {
        column = column * 26 + (*reference - 'A' + 1);
        if (column > kMaxColumns)
            return kMaxColumns + 1;
    }
    return column;
}

bool parsePositive(const char *text, long long limit, int &value)
{
    long long parsed = 0;
    if (!parseInteger(text, parsed) || parsed < 1 || parsed > limit)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool isTrue(const char *text)
{
    return std::strcmp(text, "1") == 0 || std::strcmp(text, "true") == 0;
}

} // namespace

XlsxSheetReader::XlsxSheetReader(std::vector<QString> &strings, std::size_t sharedStringCount,
                                 const std::vector<int> &cellFormats)
    : m_strings(strings)
    , m_sharedStringCount(sharedStringCount)
    , m_cellFormats(cellFormats)
{
}

Sheet XlsxSheetReader::read(const XmlPart &part, const QString &name)
{
    Sheet sheet;
    sheet.name = name;
    // Chart and dialog sheets have no cells: they stay empty sheets.
    for (pugi::xml_node child = part.root().first_child(); child; child = child.next_sibling()) {
        if (ooxml::hasLocalName(child, "sheetFormatPr"))
            readDefaults(child, sheet);
        else if (ooxml::hasLocalName(child, "cols"))
            readColumns(child, sheet);
        else if (ooxml::hasLocalName(child, "sheetData"))
            readRows(part, child, sheet);
    }
    tidySheet(sheet);
    return sheet;
}

void XlsxSheetReader::readDefaults(pugi::xml_node formatPr, Sheet &sheet) const
{
    double value = 0.0;
    if (parseNumber(formatPr.attribute("defaultRowHeight").value(), value) && value >= 0.0)
        sheet.defaultRowHeight = value;
    long long base = 0;
    if (parseNumber(formatPr.attribute("defaultColWidth").value(), value) && value >= 0.0)
        sheet.defaultColumnWidth = value;
    else if (parseInteger(formatPr.attribute("baseColWidth").value(), base) && base >= 0
             && base <= 255)
        sheet.defaultColumnWidth = columnWidthFromBase(static_cast<int>(base));
}

void XlsxSheetReader::readColumns(pugi::xml_node cols, Sheet &sheet) const
{
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        ColumnWidth range;
        if (!ooxml::hasLocalName(col, "col") || !parsePositive(col.attribute("min").value(), kMaxColumns, range.first)
            || !parsePositive(col.attribute("max").value(), kMaxColumns, range.last)
            || !parseNumber(col.attribute("width").value(), range.width) || range.width < 0.0)
            continue;
        if (range.first <= range.last)
            sheet.columnWidths.push_back(range);
    }
}

void XlsxSheetReader::readRows(const XmlPart &part, pugi::xml_node sheetData, Sheet &sheet)
{
    int lastRow = 0;
    std::size_t cellsOfLastRow = 0; // rows of one sheet tend to have the same number of cells
    for (pugi::xml_node rowNode = sheetData.first_child(); rowNode;
         rowNode = rowNode.next_sibling()) {
        if (!ooxml::hasLocalName(rowNode, "row"))
            continue;
        Row row;
        const pugi::xml_attribute number = rowNode.attribute("r");
        if (!number) {
            row.row = lastRow + 1;
        } else if (!parsePositive(number.value(), kMaxRows, row.row)) {
            part.fail(QStringLiteral("row number \"") + QString::fromUtf8(number.value())
                      + QStringLiteral("\" is outside the sheet"));
        }
        if (row.row > kMaxRows)
            part.fail(QStringLiteral("more rows than a sheet can hold"));
        lastRow = row.row;
        double height = 0.0;
        if (parseNumber(rowNode.attribute("ht").value(), height) && height >= 0.0)
            row.height = height;
        int lastColumn = 0;
        row.cells.reserve(cellsOfLastRow);
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (ooxml::hasLocalName(c, "c"))
                readCell(part, c, row, lastColumn);
        }
        cellsOfLastRow = row.cells.size();
        if (!row.cells.empty() || row.height >= 0.0)
            sheet.rows.push_back(std::move(row));
    }
}

void XlsxSheetReader::readCell(const XmlPart &part, pugi::xml_node c, Row &row, int &lastColumn)
{
    const char *reference = "";
    const char *type = "n";
    const char *style = nullptr;
    for (pugi::xml_attribute attribute = c.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char *name = attribute.name();
        if (name[0] == 'r' && name[1] == '\0')
            reference = attribute.value();
        else if (name[0] == 't' && name[1] == '\0')
            type = attribute.value();
        else if (name[0] == 's' && name[1] == '\0')
            style = attribute.value();
    }

    Cell cell;
    cell.column = *reference == '\0' ? lastColumn + 1 : columnOfReference(reference);
    if (cell.column < 1 || cell.column > kMaxColumns)
        part.fail(QStringLiteral("cell reference \"") + QString::fromUtf8(reference)
                  + QStringLiteral("\" is outside the sheet"));
    lastColumn = cell.column;
    long long xf = 0;
    if (style != nullptr && parseInteger(style, xf) && xf >= 0
        && xf < static_cast<long long>(m_cellFormats.size()))
        cell.format = m_cellFormats[static_cast<std::size_t>(xf)];

    pugi::xml_node value;
    for (pugi::xml_node child = c.first_child(); child; child = child.next_sibling()) {
        if (ooxml::hasLocalName(child, "v") || ooxml::hasLocalName(child, "is"))
            value = child;
    }
    if (value && readValue(part, reference, type, value, cell))
        row.cells.push_back(cell);
}

bool XlsxSheetReader::readValue(const XmlPart &part, const char *reference, const char *type,
                                pugi::xml_node value, Cell &cell)
{
    const char *text = value.child_value();
    if (std::strcmp(type, "s") == 0) {
        long long index = 0;
        if (!parseInteger(text, index) || index < 0
            || index >= static_cast<long long>(m_sharedStringCount))
            part.fail(QStringLiteral("cell ") + QString::fromUtf8(reference)
                      + QStringLiteral(" names a shared string that does not exist"));
        cell.kind = CellKind::Text;
        cell.text = static_cast<int>(index);
    } else if (std::strcmp(type, "inlineStr") == 0) {
        cell.kind = CellKind::Text;
        cell.text = textIndex(xlsxStringItemText(value));
    } else if (std::strcmp(type, "str") == 0 || std::strcmp(type, "d") == 0) {
        cell.kind = CellKind::Text;
        cell.text = textIndex(xlsxDecodedText(text));
    } else if (std::strcmp(type, "b") == 0) {
        cell.kind = CellKind::Boolean;
        cell.number = isTrue(text) ? 1.0 : 0.0;
    } else if (std::strcmp(type, "e") == 0) {
        cell.kind = CellKind::Error;
        cell.text = errorIndex(text);
    } else {
        // An empty value is a formula not yet calculated: nothing is stored.
        if (trimmedNumberText(text).empty())
            return false;
        if (!parseNumber(text, cell.number))
            part.fail(QStringLiteral("cell ") + QString::fromUtf8(reference)
                      + QStringLiteral(" holds no valid number"));
    }
    return true;
}

int XlsxSheetReader::textIndex(const QString &text)
{
    m_strings.push_back(text);
    return static_cast<int>(m_strings.size()) - 1;
}

int XlsxSheetReader::errorIndex(const char *text)
{
    const QString error = QString::fromUtf8(text);
    const auto found = m_errorIndexes.constFind(error);
    if (found != m_errorIndexes.constEnd())
        return *found;
    const int index = textIndex(error);
    m_errorIndexes.insert(error, index);
    return index;
}

} // namespace vesk::workbook
