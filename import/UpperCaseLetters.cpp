/*
 * Upper-cases letters in the copy taken by value and returns that copy.
 */
#include "import/UpperCaseLetters.h"

namespace vesk {

QString upperCaseLetters(QString text)
{
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if (code >= u'a' && code <= u'z')
            c = QChar(static_cast<char16_t>(code - u'a' + u'A'));
    }
    return text;
}

} // namespace vesk
