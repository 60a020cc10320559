#include "import/ColumnLetterToNumber.h"

#include "platform/Error.h"

namespace vesk {

namespace {

int letterCode(QChar c)
{
    const char16_t code = c.unicode();
    const char16_t upper = code >= u'a' && code <= u'z' ? static_cast<char16_t>(code - u'a' + u'A') : code;
    return static_cast<int>(upper) - 64;
}

} // namespace

int ColumnLetterToNumber(const QString &letters)
{
    if (letters.isEmpty())
        throw Error(QStringLiteral("No column letters given"));
    if (letters.size() == 2)
        return letterCode(letters[0]) * 26 + letterCode(letters[1]);
    return letterCode(letters[0]);
}

} // namespace vesk
