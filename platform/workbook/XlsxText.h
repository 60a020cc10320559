#pragma once

#include <QString>

#include <string_view>

namespace vesk::workbook {

class XmlPullReader;

// The text of a string item (<si> or <is>), read from its start tag to its end tag: its own
// <t> and the <t> of every rich-text run <r> in order; phonetic runs are not part of the text.
// Characters that XML cannot carry are written as _xHHHH_ and are decoded.
QString xlsxStringItemText(XmlPullReader &item);

// Decodes the _xHHHH_ escapes of one text.
QString xlsxDecodedText(std::string_view utf8);

} // namespace vesk::workbook
