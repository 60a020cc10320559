#pragma once

#include <QString>

namespace vesk {

// A font as a page asks for it: family name, bold or regular, size in points. The channel
// that renders the page decides which installed face stands in for it.
struct TextFont
{
    QString family;
    bool bold = false;
    int pointSize = 10;

    friend bool operator==(const TextFont &, const TextFont &) = default;
};

} // namespace vesk
