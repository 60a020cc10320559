#pragma once

#include "platform/workbook/FormatCatalog.h"
#include "platform/workbook/XmlPart.h"

#include <vector>

namespace vesk::workbook {

// The number format of every cell format (<cellXfs>) of a styles part, as an index into the
// workbook's format list: custom codes from <numFmts>, the others from the built-in ids.
std::vector<int> readXlsxCellFormats(const XmlPart &styles, FormatCatalog &catalog);

} // namespace vesk::workbook
