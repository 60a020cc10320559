#include "platform/workbook/GeneralNumber.h"

#include "platform/workbook/DecimalDigits.h"

#include <cmath>
#include <cstdlib>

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

QString unsignedGeneral(double magnitude, const FormatContext &context)
{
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
