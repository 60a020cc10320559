/*
 * Parses a number written with a dot as its decimal point, in two passes. The first pass walks the
 * text by index and checks the whole form: blanks, sign, digits, fraction and exponent. The second
 * pass hands the checked text after the sign to std::from_chars, which ignores the locale, and
 * then applies the sign. Any deviation from the form gives nothing.
 */
#include "platform/settings/DotDecimal.h"

#include <charconv>
#include <string>
#include <system_error>

namespace vesk {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Index of the first character at or after i that is not a digit.
qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::optional<double> parseDotDecimal(QStringView text)
{
    qsizetype i = 0;
    // Only spaces are skipped, not tabs, and a trailing blank makes the text fail.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && isSign(text[i]))
        ++i;

    const qsizetype mantissaStart = i;
    i = skipDigits(text, i);
    // Digits are counted on both sides of the point, so "5." and ".5" are accepted but "." and ""
    // are not.
    qsizetype digitCount = i - mantissaStart;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fractionStart = i + 1;
        i = skipDigits(text, fractionStart);
        digitCount += i - fractionStart;
    }
    if (digitCount == 0)
        return std::nullopt;

    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype exponent = i + 1;
        if (exponent < text.size() && isSign(text[exponent]))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        // An exponent mark with no digits, as in "1e" or "1e+", rejects the text instead of
        // reading it as 1.
        if (exponentEnd == exponent)
            return std::nullopt;
        i = exponentEnd;
    }
    if (i != text.size())
        return std::nullopt;

    // Only ASCII digits, point and exponent are left; from_chars takes no "+" sign, so the sign
    // is applied here.
    const std::string digits = text.mid(mantissaStart).toLatin1().toStdString();
    double value = 0.0;
    // A value beyond the double range, such as "1e999", makes from_chars report
    // result_out_of_range, so the text gives nothing. For example, "-2.5e3" passes "2.5e3" here,
    // which gives 2500 and then -2500.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // "-0" gives -0.0.
    return negative ? -value : value;
}

} // namespace vesk
