#pragma once

#include <QString>

#include <pugixml.hpp>

namespace vesk::workbook {

// The text of a string item (<si> or <is>): its own <t> and the <t> of every rich-text run
// <r> in order; phonetic runs are not part of the text. Characters that XML cannot carry are
// written as _xHHHH_ and are decoded.
QString xlsxStringItemText(pugi::xml_node item);

// Decodes the _xHHHH_ escapes of one text.
QString xlsxDecodedText(const char *utf8);

} // namespace vesk::workbook
