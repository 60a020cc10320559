#pragma once

#include <QStringView>

namespace vesk {

// The text without the blanks and control characters (codes 0 to 32) at either end, the way
// the imports and the last-row search take a cell's displayed text.
QStringView trimBlanksAndControls(QStringView text);

} // namespace vesk
