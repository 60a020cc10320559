/*
 * Formats the numbers and texts of the printed page. A value is rounded on its 18-digit decimal
 * expansion, turned into fixed-point text and then padded on the left to its width.
 */
#include "engine/ReportCells.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vesk {
namespace {

// to_chars is given a precision of one less than this, because scientific form puts one digit
// before the point and the precision counts only the digits after it.
constexpr int kSignificantDigits = 18;

// |value| rounded to the given decimals, as its digits without a decimal point (value
// times 10^decimals), for example "013" for 0.125 and 2 decimals.
std::string RoundedScaledDigits(double magnitude, int decimals)
{
    // The magnitude's decimal expansion to 18 significant digits: d.ddd...e±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string expansion(buffer, result.ptr);
    const std::size_t exponentAt = expansion.find('e');
    // The expansion without its point and exponent: 0.125 gives "125" followed by fifteen zeros,
    // with exponent -1.
    std::string digits = expansion.substr(0, 1) + expansion.substr(2, exponentAt - 2);
    int exponent = 0;
    // std::from_chars does not accept a leading '+', so it is skipped.
    std::from_chars(expansion.data() + exponentAt + 1 + (expansion[exponentAt + 1] == '+'),
                    expansion.data() + expansion.size(), exponent);

    // Digits of the expansion that stand before the last kept decimal.
    const int kept = exponent + 1 + decimals;
    // For 0.125 with 2 decimals, kept is -1 + 1 + 2 = 2. When every expanded digit is kept, zeros
    // fill the rest: 1e20 with 2 decimals gives kept 23, so five zeros are appended.
    if (kept >= kSignificantDigits)
        return digits + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
    // A value below the first kept place rounds to zero; 0.0004 with 2 decimals gives kept -1.
    if (kept < 0)
        return "0";
    std::string scaled = digits.substr(0, static_cast<std::size_t>(kept));
    // The first dropped digit decides the rounding. With kept 0 it is the leading digit, so 0.006
    // with 2 decimals becomes "1", that is 0.01.
    if (digits[static_cast<std::size_t>(kept)] >= '5') {
        int i = kept - 1;
        // Carries through trailing nines: 9.996 with 2 decimals turns "999" into "000" and then
        // "1000", which prints as 10.00.
        for (; i >= 0 && scaled[static_cast<std::size_t>(i)] == '9'; --i)
            scaled[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            scaled.insert(scaled.begin(), '1');
        else
            ++scaled[static_cast<std::size_t>(i)];
    }
    return scaled.empty() ? "0" : scaled;
}

QString FixedPoint(double value, int decimals)
{
    // NaN and the infinities get fixed texts, because their to_chars output has no exponent to
    // split.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    std::string scaled = RoundedScaledDigits(std::fabs(value), decimals);
    // At least one digit must stand before the point: "13" becomes "013" and then "0.13".
    const std::size_t minimum = static_cast<std::size_t>(decimals) + 1;
    if (scaled.size() < minimum)
        scaled.insert(0, minimum - scaled.size(), '0');
    if (decimals > 0)
        scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), 1, '.');
    // The sign comes from the value, not from the rounded digits; -0.0 is not below zero and
    // prints without a sign.
    if (value < 0)
        scaled.insert(scaled.begin(), '-');
    return QString::fromLatin1(scaled);
}

} // namespace

QString FormatTextCell(QStringView text, int width)
{
    // A negative or zero pad returns the text whole.
    const qsizetype pad = width - text.size();
    return pad > 0 ? QString(pad, u' ') + text : text.toString();
}

QString FormatNumberCell(double value, int width, int decimals)
{
    return FormatTextCell(FixedPoint(value, decimals), width);
}

} // namespace vesk
