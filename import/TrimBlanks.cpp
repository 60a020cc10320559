/*
 * Trims characters with codes 0 to 32 from both ends of a text view and returns a slice of that
 * same text.
 */
#include "import/TrimBlanks.h"

namespace vesk {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

QStringView trimBlanksAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    // The scan stops at begin, so a text of blanks only gives an empty view.
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace vesk
