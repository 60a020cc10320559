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

} // namespace vesk
