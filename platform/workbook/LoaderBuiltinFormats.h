#pragma once

#include <QString>

namespace vesk::workbook::loader {

// The number format codes that files refer to by built-in id only; "General" for ids
// without a code.
QString builtinFormatCode(int id);

} // namespace vesk::workbook::loader
