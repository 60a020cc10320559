#include "platform/workbook/GeneralNumber.h"

#include "platform/workbook/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::workbook {

namespace {

constexpr int cellWidth = 11;              // characters, the sign not counted
constexpr int smallestFixedExponent = -4;  // below 0.0001 only exact short values stay fixed
constexpr int smallValueDecimals = 12;
constexpr int scientificSignificant = 6;

// The digits with the locale's decimal separator in place of a '.', written straight into a
// string of the exact length: the text of every number cell is made this way.
QString withSeparator(std::string_view digits, const FormatContext &context)
{
    // A one-character separator, the usual case, keeps the length without a search.
    const qsizetype longer = context.decimalSeparator.size() - 1;
    qsizetype length = static_cast<qsizetype>(digits.size());
    if (longer != 0 && digits.find('.') != std::string_view::npos)
        length += longer;
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : digits) {
        if (c == '.') {
            for (const QChar s : context.decimalSeparator)
                *out++ = s;
        } else {
            *out++ = QLatin1Char(c);
        }
    }
    return text;
}

QString fixedText(const DecimalDigits &digits, const FormatContext &context)
{
    std::string text = digits.integerDigits();
    if (text.empty())
        text += '0';
    const std::string fraction = digits.significantFraction();
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return withSeparator(text, context);
}

int fixedLength(const DecimalDigits &digits)
{
    const int fraction = digits.significantFractionLength();
    return std::max(digits.integerLength(), 1) + (fraction > 0 ? fraction + 1 : 0);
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
    return withSeparator(std::string_view(first, static_cast<std::size_t>(last - first)), context);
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
