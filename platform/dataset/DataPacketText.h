#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vesk::DataPacketText {

// Appends a number as a data packet holds it: 16 significant digits, fixed notation from
// 1E-5 up to 16 integer digits and exponent notation ("1.5E-7", "2E20") beyond; trailing
// zeros of the fraction and a point left at the end are dropped. Infinity and NaN, which the
// file must never hold (the writer refuses them), come out as "INF", "-INF" and "NAN".
void appendNumber(std::string &out, double value);
std::string formatNumber(double value);
// Whether two finite numbers are written as the same text (they agree in 16 significant
// digits).
bool sameStoredNumber(double a, double b);

// Reads a number text: leading blanks, an optional sign, digits with an optional point, an
// optional exponent; anything after the number is ignored. No digit before the first letter
// (or no digit at all) gives no value, which the table stores as null, except for texts that
// name infinity or NaN ("INF", "-inf", "NaN"; any letter case) and numbers too large for a
// double: these give the value that is not finite, for the caller to refuse. The largest
// double as the file writes it (rounded up to 1.797693134862316e308) reads as the largest
// double.
std::optional<double> parseNumber(std::string_view text);

// Appends a text in attribute form: every UTF-16 unit above 127 as a decimal character
// reference, then the characters that XML or the packet format reserve as named or numeric
// references, so that the file stays ASCII.
void appendEscaped(std::string &out, QStringView text);

// Undoes the escapes of an attribute value: the five named references and decimal or
// hexadecimal character references, one UTF-16 unit per reference. Bytes outside the
// references are UTF-8 when `utf8` is set and Latin-1 otherwise. Returns false on a broken
// reference.
bool unescape(std::string_view raw, bool utf8, QString &out);

} // namespace vesk::DataPacketText
