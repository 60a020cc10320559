#pragma once

#include <QString>

namespace vesk {

// The worksheet column number of column letters as users type them and the column
// definitions store them: "A" is 1, "Z" 26, "AA" 27, "ZZ" 702. Only a to z are upper-cased and
// nothing is trimmed; two characters count as a pair, any other length by its first character
// alone ("ABC" is 1), so blanks and other characters give numbers below 1 or unrelated ones.
// Throws vesk::Error for the empty text.
int ColumnLetterToNumber(const QString &letters);

} // namespace vesk
