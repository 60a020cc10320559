#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vesk {

// Reads a whole number as the import windows' row edits and position cells take it: leading
// blanks skipped, an optional '+' or '-', then decimal digits or hexadecimal digits after "$",
// "x", "X", "0x" or "0X", and nothing after them. Nothing for any other text or a value
// outside the signed 32-bit range.
std::optional<std::int32_t> parseWholeNumber(const QString &text);

// The same reading, but a text that is no whole number still gives a value: that of the
// digits read before the first character that does not fit, without the sign, or 0 when
// there are none ("1.0" gives 1, "-7a" 7). A column-definition position is taken this way.
struct WholeNumberPrefix
{
    std::int32_t value = 0;
    bool complete = false; // the whole text was a whole number
};
WholeNumberPrefix readWholeNumberPrefix(const QString &text);

} // namespace vesk
