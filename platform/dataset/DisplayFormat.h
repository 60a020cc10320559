#pragma once

#include <QString>

namespace vesk {

// Shows a number by a display format such as "##0.00": as many decimals as the format has
// digit places after its point, at least one digit before the decimal separator, no
// thousands separator; the user's decimal separator. An empty format shows the number in
// its shortest exact form.
QString formatDisplayNumber(double value, const QString &format);

} // namespace vesk
