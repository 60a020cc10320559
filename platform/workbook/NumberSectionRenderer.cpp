#include "platform/workbook/DecimalDigits.h"
#include "platform/workbook/DigitFiller.h"
#include "platform/workbook/GeneralNumber.h"
#include "platform/workbook/SectionRenderers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vesk::workbook {

namespace {

DecimalDigits scaled(const FormatSection &section, double magnitude)
{
    DecimalDigits digits(magnitude);
    digits.scaleByPowerOfTen(2 * section.percent - 3 * section.thousandsScale);
    return digits;
}

std::string_view withoutTrailingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    return digits;
}

// Shows the integer and decimal digits (and an exponent) through the section's tokens.
QString renderTokens(const FormatSection &section, const DecimalDigits &mantissa, int exponent,
                     const FormatContext &context, double magnitude)
{
    const std::string integer = mantissa.integerDigits();
    const std::string fraction = mantissa.fractionDigits(section.fractionDigits);
    const std::string exponentDigits =
        section.kind == SectionKind::Scientific ? std::to_string(std::abs(exponent)) : std::string();
    auto integerFiller = DigitFiller::rightAligned(
        integer, section.integerDigits, section.grouping ? &context.groupSeparator : nullptr);
    auto fractionFiller = DigitFiller::leftAligned(withoutTrailingZeros(fraction), section.fractionDigits);
    auto exponentFiller = DigitFiller::rightAligned(exponentDigits, section.exponentDigits);
    QString out;
    out.reserve(32);
    for (const FormatToken &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Digit:
            if (token.role == DigitRole::Integer)
                integerFiller.fill(token.placeholder, out);
            else if (token.role == DigitRole::Fraction)
                fractionFiller.fill(token.placeholder, out);
            else if (token.role == DigitRole::Exponent)
                exponentFiller.fill(token.placeholder, out);
            break;
        case TokenKind::DecimalPoint:
            // Without integer placeholders the integer digits still show before the point.
            if (section.integerDigits == 0)
                out += QString::fromLatin1(integer);
            out += context.decimalSeparator;
            break;
        case TokenKind::Exponent:
            out += token.text.left(1);
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (token.exponentPlus)
                out += QLatin1Char('+');
            break;
        case TokenKind::General:
            // "General%" shows the value times 100, like any other section with a '%'.
            out += formatGeneral(magnitude * std::pow(10.0, 2 * section.percent - 3 * section.thousandsScale), context);
            break;
        default:
            break;
        }
    }
    return out;
}

// The digits of a plain fixed section written straight into a string of the exact length.
QString renderPlainFixed(const FormatSection &section, const DecimalDigits &digits,
                         const FormatContext &context)
{
    const std::string integer = digits.integerDigits();
    const std::string fraction = digits.fractionDigits(section.fractionDigits);
    const auto integerLength = std::max<qsizetype>(static_cast<qsizetype>(integer.size()), section.integerDigits);
    // Besides its digits the section holds nothing but its decimal point, if it has one.
    const bool point = static_cast<int>(section.tokens.size()) > section.integerDigits + section.fractionDigits;
    const qsizetype length = integerLength
        + (point ? context.decimalSeparator.size() + static_cast<qsizetype>(fraction.size()) : 0);
    QString out(length, Qt::Uninitialized);
    QChar *p = out.data();
    for (qsizetype i = static_cast<qsizetype>(integer.size()); i < integerLength; ++i)
        *p++ = QLatin1Char('0');
    for (const char digit : integer)
        *p++ = QLatin1Char(digit);
    if (point) {
        for (const QChar c : context.decimalSeparator)
            *p++ = c;
        for (const char digit : fraction)
            *p++ = QLatin1Char(digit);
    }
    return out;
}

int floorDivide(int a, int b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

QString renderNumberSection(const FormatSection &section, double magnitude, const FormatContext &context)
{
    if (section.kind == SectionKind::Text)
        return formatGeneral(magnitude, context);
    DecimalDigits digits = scaled(section, magnitude);
    digits.roundToDecimals(section.fractionDigits);
    if (section.plainFixed)
        return renderPlainFixed(section, digits, context);
    return renderTokens(section, digits, 0, context, magnitude);
}

// The exponent is a multiple of the number of integer placeholders: "0.00E+00" shows one
// integer digit, "##0.0E+0" and "000.0E+0" exponents of 0, 3, 6 and so on with one to three
// integer digits ("000" shows 10 as "010"), "00.0E+00" 1 as "01.0E+00".
QString renderScientificSection(const FormatSection &section, double magnitude, const FormatContext &context)
{
    const DecimalDigits digits = scaled(section, magnitude);
    const int step = std::max(section.integerDigits, 1); // the integer placeholders
    int exponent = 0;
    if (!digits.isZero())
        exponent = floorDivide(digits.exponent(), step) * step;
    DecimalDigits mantissa = digits;
    mantissa.scaleByPowerOfTen(-exponent);
    mantissa.roundToDecimals(section.fractionDigits);
    if (static_cast<int>(mantissa.integerDigits().size()) > step) {
        // Rounding carried into a new digit (9.999 to 10.00): one step up.
        exponent += step;
        mantissa = digits;
        mantissa.scaleByPowerOfTen(-exponent);
        mantissa.roundToDecimals(section.fractionDigits);
    }
    return renderTokens(section, mantissa, exponent, context, magnitude);
}

} // namespace vesk::workbook
