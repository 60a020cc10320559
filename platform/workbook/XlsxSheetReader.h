#pragma once

#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XmlPart.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vesk::workbook {

// Reads one worksheet part into a Sheet: the stored values of its cells (formulas give
// their cached values), row heights, column widths and the sheet's defaults. Texts go to the
// workbook's string list, whose first entries are the shared strings.
class XlsxSheetReader
{
public:
    XlsxSheetReader(std::vector<QString> &strings, std::size_t sharedStringCount,
                    const std::vector<int> &cellFormats);

    Sheet read(const XmlPart &part, const QString &name);

private:
    void readDefaults(pugi::xml_node formatPr, Sheet &sheet) const;
    void readColumns(pugi::xml_node cols, Sheet &sheet) const;
    void readRows(const XmlPart &part, pugi::xml_node sheetData, Sheet &sheet);
    // Appends the cell's value to row; a cell without a value is not stored.
    void readCell(const XmlPart &part, pugi::xml_node c, Row &row, int &lastColumn);
    // Fills the cell's kind and value from its <v> or <is>; false when there is no value.
    bool readValue(const XmlPart &part, const char *reference, const char *type,
                   pugi::xml_node value, Cell &cell);
    int textIndex(const QString &text);
    int errorIndex(const char *text);

    std::vector<QString> &m_strings;
    std::size_t m_sharedStringCount;
    const std::vector<int> &m_cellFormats;
    QHash<QString, int> m_errorIndexes;
};

} // namespace vesk::workbook
