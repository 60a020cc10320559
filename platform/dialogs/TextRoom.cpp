/*
 * Gives a worst-case width for upper-case text by measuring every capital and digit.
 */
#include "platform/dialogs/TextRoom.h"

#include <QFontMetrics>

#include <algorithm>

namespace vesk {

int roomForCapitals(const QFontMetrics &metrics, int characters)
{
    int widest = 0;
    for (const char16_t c : u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
        widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
    // Example: if the widest glyph is 11 pixels, 60 characters need 660 pixels.
    return characters * widest;
}

} // namespace vesk
