#pragma once

#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XmlPullReader.h"

#include <QHash>
#include <QString>

#include <string_view>
#include <vector>

namespace vesk::workbook {

// Reads one worksheet part into a Sheet as the part streams by: the stored values of its
// cells (formulas give their cached values), row heights, column widths and the sheet's
// defaults. Texts go to the workbook's string list, whose first entries are the shared
// strings.
class XlsxSheetReader
{
public:
    // The cell types of the t attribute; a type this reader does not know reads as a number.
    enum class ValueType
    {
        Number,
        SharedString,
        InlineString,
        FormulaString,
        Date,
        Boolean,
        Error,
    };

    // Date cells (type "d") become serial numbers of the workbook's date system.
    XlsxSheetReader(std::vector<QString> &strings, std::size_t sharedStringCount,
                    const std::vector<int> &cellFormats, bool date1904);

    Sheet read(XmlPullReader &part, const QString &name);

private:
    void readDefaults(const XmlPullReader &formatPr, Sheet &sheet) const;
    void readColumns(XmlPullReader &cols, Sheet &sheet) const;
    void readRows(XmlPullReader &sheetData, Sheet &sheet);
    // Appends the cell's value to row; a cell without a value is not stored.
    void readCell(XmlPullReader &c, Row &row, int &lastColumn);
    // Fills the cell's kind and value from the text of its <v> or <is>; false when there is
    // no value.
    bool readValue(const XmlPullReader &part, ValueType type, std::string_view text, Cell &cell);
    int textIndex(const QString &text);
    int errorIndex(std::string_view text);

    std::vector<QString> &m_strings;
    std::size_t m_sharedStringCount;
    const std::vector<int> &m_cellFormats;
    bool m_date1904;
    QHash<QString, int> m_errorIndexes;
    // The cell being read: its reference as written, for errors, and its value's text.
    std::string m_reference;
    std::string m_valueText;
};

} // namespace vesk::workbook
