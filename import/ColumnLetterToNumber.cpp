/*
 * Turns column letters into a worksheet column number by subtracting 64 from each upper-cased
 * character code.
 */
#include "import/ColumnLetterToNumber.h"

#include "import/UpperCaseLetters.h"
#include "platform/Error.h"

namespace vesk {

int ColumnLetterToNumber(const QString &letters)
{
    if (letters.isEmpty())
        throw Error(QStringLiteral("No column letters given"));
    const QString upper = upperCaseLetters(letters);
    const auto code = [&upper](qsizetype i) { return static_cast<int>(upper[i].unicode()) - 64; };
    // "AB" gives 1 * 26 + 2 = 28.
    if (upper.size() == 2)
        return code(0) * 26 + code(1);
    return code(0);
}

} // namespace vesk
