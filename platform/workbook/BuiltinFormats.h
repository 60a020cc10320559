#pragma once

#include <QString>

namespace vesk::workbook {

// The format code of a built-in number format id (0 to 49) that a workbook may use without
// writing the code down; "General" for an id with no built-in code.
QString builtinFormatCode(int id);

} // namespace vesk::workbook
