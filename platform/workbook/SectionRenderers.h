#pragma once

#include "platform/workbook/FormatContext.h"
#include "platform/workbook/FormatSection.h"

#include <QString>

namespace vesk::workbook {

// The displayed text of a number's magnitude (never negative: the sign belongs to the choice
// of section) under one compiled section of its kind.
QString renderNumberSection(const FormatSection &section, double magnitude, const FormatContext &context);
QString renderScientificSection(const FormatSection &section, double magnitude, const FormatContext &context);
QString renderFractionSection(const FormatSection &section, double magnitude, const FormatContext &context);
QString renderDateTimeSection(const FormatSection &section, double magnitude, const FormatContext &context);

// What a spreadsheet shows for a date or time it cannot show: a negative one, or one past
// the year 9999.
QString unshowableDateText();

} // namespace vesk::workbook
