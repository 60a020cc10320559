/*
 * Builds the table that maps each cell format of a styles part to a number format. Custom codes
 * from <numFmts> are gathered by id first. Then each <xf> of <cellXfs> adds one entry, in order,
 * so entry i belongs to the cell format that a cell's s attribute numbers i. The catalog turns
 * each code into its index in the workbook's format list.
 */
#include "platform/workbook/XlsxStyles.h"

#include "platform/workbook/BuiltinFormats.h"
#include "platform/workbook/NumberText.h"

#include <QHash>

namespace vesk::workbook {

std::vector<int> readXlsxCellFormats(const XmlPart &styles, FormatCatalog &catalog)
{
    QHash<long long, QString> customCodes;
    const pugi::xml_node numFmts = ooxml::childNamed(styles.root(), "numFmts");
    for (pugi::xml_node numFmt = numFmts.first_child(); numFmt; numFmt = numFmt.next_sibling()) {
        long long id = 0;
        // A numFmt without a parseable id is ignored. For a repeated id, the last code wins.
        if (ooxml::hasLocalName(numFmt, "numFmt")
            && parseInteger(numFmt.attribute("numFmtId").value(), id))
            customCodes.insert(id, QString::fromUtf8(numFmt.attribute("formatCode").value()));
    }

    std::vector<int> formats;
    const pugi::xml_node cellXfs = ooxml::childNamed(styles.root(), "cellXfs");
    for (pugi::xml_node xf = cellXfs.first_child(); xf; xf = xf.next_sibling()) {
        if (!ooxml::hasLocalName(xf, "xf"))
            continue;
        long long id = 0;
        // A missing or bad numFmtId counts as id 0.
        if (!parseInteger(xf.attribute("numFmtId").value(), id))
            id = 0;
        // A custom code takes precedence over the built-in code of the same id. Ids beyond the
        // 16-bit range fall back to built-in id 0.
        const auto custom = customCodes.constFind(id);
        if (custom != customCodes.constEnd())
            formats.push_back(catalog.indexOf(*custom));
        else
            formats.push_back(catalog.indexOf(
                builtinFormatCode(id >= 0 && id <= 0xFFFF ? static_cast<int>(id) : 0)));
    }
    return formats;
}

} // namespace vesk::workbook
