#pragma once

#include "platform/workbook/FormatContext.h"

#include <QString>

namespace vesk::workbook {

// A number in the General format as a spreadsheet shows it in a cell of the default width:
// at most 11 characters besides the sign, fixed notation while it fits, otherwise scientific
// with up to six significant digits ("1.23457E+11").
QString formatGeneral(double value, const FormatContext &context);

} // namespace vesk::workbook
