#include "platform/workbook/GeneralNumber.h"

#include "platform/workbook/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace vesk::workbook {

namespace {

constexpr int cellWidth = 11;              // characters, the sign not counted
constexpr int smallestFixedExponent = -4;  // below 0.0001 only exact short values stay fixed
constexpr int smallValueDecimals = 12;
constexpr int scientificSignificant = 6;

QString fixedText(const DecimalDigits &digits, const FormatContext &context)
{
    const std::string integer = digits.integerDigits();
    const std::string fraction = digits.significantFraction();
    QString text;
    text.reserve(static_cast<qsizetype>(integer.size() + fraction.size()) + 8);
    if (integer.empty())
        text += QLatin1Char('0');
    else
        text += QLatin1StringView(integer.data(), static_cast<qsizetype>(integer.size()));
    if (!fraction.empty()) {
        text += context.decimalSeparator;
        text += QLatin1StringView(fraction.data(), static_cast<qsizetype>(fraction.size()));
    }
    return text;
}

int fixedLength(const DecimalDigits &digits)
{
    const auto integer = static_cast<int>(std::max<std::size_t>(digits.integerDigits().size(), 1));
    const auto fraction = static_cast<int>(digits.significantFraction().size());
    return integer + (fraction > 0 ? fraction + 1 : 0);
}

QString scientificText(DecimalDigits digits, const FormatContext &context)
{
    digits.roundToSignificant(scientificSignificant);
    const int exponent = digits.exponent();
    digits.scaleByPowerOfTen(-exponent);
    QString text = fixedText(digits, context);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    if (magnitude < 10)
        text += QLatin1Char('0');
    text += QString::number(magnitude);
    return text;
}

// Most cell values are short decimals whose shortest round-trip digits fit the cell: those
// digits are then exactly what the rounding below would keep, so they are shown as they are.
std::optional<QString> shortFixedText(double magnitude, const FormatContext &context)
{
    constexpr double smallestFixed = 1e-4;
    constexpr double firstTooWide = 1e11; // twelve integer digits
    if (!(magnitude >= smallestFixed && magnitude < firstTooWide))
        return std::nullopt;
    std::array<char, 32> buffer{};
    const char *first = buffer.data();
    const char *last = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::fixed).ptr;
    if (last - first > cellWidth)
        return std::nullopt;
    QString text;
    text.reserve(static_cast<qsizetype>(last - first) + context.decimalSeparator.size());
    for (const char *p = first; p != last; ++p) {
        if (*p == '.')
            text += context.decimalSeparator;
        else
            text += QLatin1Char(*p);
    }
    return text;
}

QString unsignedGeneral(double magnitude, const FormatContext &context)
{
    if (std::optional<QString> text = shortFixedText(magnitude, context))
        return *std::move(text);
    DecimalDigits digits(magnitude);
    if (digits.isZero())
        return QStringLiteral("0");
    const int exponent = digits.exponent();
    if (exponent < smallestFixedExponent) {
        DecimalDigits rounded = digits;
        rounded.roundToDecimals(smallValueDecimals);
        if (!rounded.isZero() && fixedLength(rounded) <= cellWidth)
            return fixedText(rounded, context);
        return scientificText(digits, context);
    }
    if (exponent < cellWidth) {
        const int integerLength = std::max(exponent + 1, 1);
        DecimalDigits rounded = digits;
        rounded.roundToDecimals(std::max(cellWidth - integerLength - 1, 0));
        if (fixedLength(rounded) <= cellWidth)
            return fixedText(rounded, context);
    }
    return scientificText(digits, context);
}

} // namespace

QString formatGeneral(double value, const FormatContext &context)
{
    QString text = unsignedGeneral(std::fabs(value), context);
    if (value < 0 && text != QStringLiteral("0"))
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace vesk::workbook
