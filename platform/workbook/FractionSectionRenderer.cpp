#include "platform/workbook/DecimalDigits.h"
#include "platform/workbook/DigitFiller.h"
#include "platform/workbook/SectionRenderers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vesk::workbook {

namespace {

struct Fraction
{
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// The fraction closest to x whose denominator does not exceed maxDenominator (continued
// fractions, with the best semiconvergent at the end).
// Beyond it a double has no fraction left.
constexpr double largestWithFraction = 1e15;

Fraction closestFraction(double x, std::int64_t maxDenominator)
{
    std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int i = 0; i < 64; ++i) {
        const double whole = std::floor(rest);
        if (whole > largestWithFraction) {
            if (q1 == 0)
                return {static_cast<std::int64_t>(std::min(whole, 9e18)), 1};
            break;
        }
        const auto a = static_cast<std::int64_t>(whole);
        if (q1 > 0 && a > (maxDenominator - q0) / q1) {
            const std::int64_t k = (maxDenominator - q0) / q1;
            const Fraction semi{p0 + k * p1, q0 + k * q1};
            const double semiError = std::fabs(x - static_cast<double>(semi.numerator) / static_cast<double>(semi.denominator));
            const double lastError = std::fabs(x - static_cast<double>(p1) / static_cast<double>(q1));
            return semiError < lastError ? semi : Fraction{p1, q1};
        }
        const std::int64_t p2 = p0 + a * p1;
        const std::int64_t q2 = q0 + a * q1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double remainder = rest - whole;
        if (remainder < 1e-12)
            break;
        rest = 1.0 / remainder;
    }
    return {p1, q1};
}

std::int64_t largestDenominator(int placeholders)
{
    std::int64_t limit = 1;
    for (int i = 0; i < placeholders && i < 7; ++i)
        limit *= 10;
    return std::max<std::int64_t>(limit - 1, 1);
}

std::string digitsOf(std::int64_t value)
{
    return value > 0 ? std::to_string(value) : std::string();
}

bool hasZeroPlaceholder(const FormatSection &section, DigitRole role)
{
    return std::any_of(section.tokens.begin(), section.tokens.end(), [role](const FormatToken &t) {
        return t.kind == TokenKind::Digit && t.role == role && t.placeholder == '0';
    });
}

} // namespace

// "# ?/?" shows a whole part and a proper fraction; "?/?" an improper fraction; "# ?/8" a
// fraction over the written denominator. A whole number keeps blanks where its fraction would
// stand.
QString renderFractionSection(const FormatSection &section, double magnitude, const FormatContext &context)
{
    const bool hasWhole = section.integerDigits > 0;
    double whole = hasWhole ? std::floor(magnitude) : 0.0;
    const double part = magnitude - whole;

    // Numerators are kept as doubles: over a written denominator or without a whole part they
    // can exceed any whole-number type ("?/8" of 1e21).
    double numerator = 0.0;
    std::int64_t denominator = 1;
    if (section.fixedDenominator > 0) {
        denominator = section.fixedDenominator;
        numerator = std::round(part * static_cast<double>(denominator));
    } else if (part >= largestWithFraction) {
        numerator = std::floor(part); // no fraction left in the double: over 1
    } else {
        const Fraction closest = closestFraction(part, largestDenominator(section.denominatorDigits));
        numerator = static_cast<double>(closest.numerator);
        denominator = closest.denominator;
    }
    if (hasWhole && numerator == static_cast<double>(denominator)) {
        whole += 1.0;
        numerator = 0.0;
    }
    const bool blankFraction = hasWhole && numerator == 0.0;

    std::string wholeText = DecimalDigits(whole).integerDigits();
    if (wholeText.empty() && blankFraction)
        wholeText.assign(1, '0');
    // An improper fraction of zero still shows its numerator: "0/1".
    std::string numeratorText = DecimalDigits(numerator).integerDigits();
    if (numeratorText.empty() && !hasWhole)
        numeratorText.assign(1, '0');
    const std::string denominatorText = digitsOf(denominator);
    auto wholeFiller = DigitFiller::rightAligned(wholeText, section.integerDigits,
                                                 section.grouping ? &context.groupSeparator : nullptr);
    auto numeratorFiller = DigitFiller::rightAligned(numeratorText, section.numeratorDigits);
    // "?/??" shows 1/2 as "1/2 ", blanks after the denominator; zeros ("0/000") go before
    // it, "1/002", as a number's zeros do: after it they would show another denominator.
    auto denominatorFiller = hasZeroPlaceholder(section, DigitRole::Denominator)
        ? DigitFiller::rightAligned(denominatorText, section.denominatorDigits)
        : DigitFiller::leftAligned(denominatorText, section.denominatorDigits);

    QString out;
    for (const FormatToken &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Digit:
            if (token.role == DigitRole::Integer) {
                wholeFiller.fill(token.placeholder, out);
            } else if (blankFraction) {
                out += QLatin1Char(' ');
            } else if (token.role == DigitRole::Numerator) {
                numeratorFiller.fill(token.placeholder, out);
            } else {
                denominatorFiller.fill(token.placeholder, out);
            }
            break;
        case TokenKind::FractionBar: {
            QString bar = QStringLiteral("/");
            if (section.fixedDenominator > 0)
                bar += QString::number(section.fixedDenominator);
            out += blankFraction ? QString(bar.size(), QLatin1Char(' ')) : bar;
            break;
        }
        default:
            break;
        }
    }
    return out;
}

} // namespace vesk::workbook
