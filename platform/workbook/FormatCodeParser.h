#pragma once

#include "platform/workbook/FormatSection.h"

#include <QString>

#include <vector>

namespace vesk::workbook {

// Compiles a number format code ("#,##0.00;[Red]-#,##0.00", "d-mmm-yy", "@") into its
// sections. Never fails: what it does not know it shows as literal text; colours in brackets
// are ignored, conditions and language tags are kept with their section.
class FormatCodeParser
{
public:
    static std::vector<FormatSection> parse(const QString &code);
};

} // namespace vesk::workbook
