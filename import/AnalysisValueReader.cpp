/*
 * Checks a displayed value against a strict number shape and converts it: an optional sign,
 * digits, an optional decimal part, an optional exponent, and nothing after them. As the text is
 * walked, the locale's separators and signs are translated into the plain notation of
 * std::from_chars in the m_digits buffer. std::from_chars then turns that buffer into the value.
 */
#include "import/AnalysisValueReader.h"

#include <charconv>
#include <cmath>

namespace vesk {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Consumes `token` at `at` when the text holds it there.
bool take(QStringView text, qsizetype &at, const QString &token)
{
    const qsizetype length = token.size();
    // An empty token never matches, so a locale without a given separator or sign consumes nothing
    // for it.
    if (length == 0 || at + length > text.size())
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[at + i] != token[i])
            return false;
    }
    at += length;
    return true;
}

} // namespace

AnalysisValueReader::AnalysisValueReader(const QLocale &locale)
    : m_decimal(locale.decimalPoint())
    , m_group(locale.groupSeparator())
    , m_minus(locale.negativeSign())
    , m_plus(locale.positiveSign())
{
}

std::optional<double> AnalysisValueReader::read(QStringView text, bool numberCell) const
{
    // The number in the notation of std::from_chars; never longer than the text.
    m_digits.resize(static_cast<std::size_t>(text.size()) + 1);
    char *const first = m_digits.data();
    char *out = first;
    qsizetype at = 0;
    const qsizetype size = text.size();
    const auto takeSign = [&] {
        // ASCII signs are tried before the locale's own signs.
        if (at < size && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
            if (text[at] == QLatin1Char('-'))
                *out++ = '-';
            ++at;
        } else if (take(text, at, m_minus)) {
            *out++ = '-';
        } else {
            take(text, at, m_plus);
        }
    };
    const auto takeDigits = [&](bool grouped) {
        int count = 0;
        while (at < size) {
            // A group separator is taken only after at least one digit and with a digit right
            // behind it: with a comma as separator, "1,234" gives 1234, while "1," and ",5" stop
            // at the comma and are refused.
            if (isDigit(text[at])) {
                *out++ = static_cast<char>(text[at].unicode());
                ++at;
                ++count;
            } else if (grouped && count > 0 && at + m_group.size() < size
                       && isDigit(text[at + m_group.size()]) && take(text, at, m_group)) {
                // a group separator between two digits, as the reader writes them
            } else {
                break;
            }
        }
        return count;
    };

    takeSign();
    int mantissaDigits = takeDigits(numberCell);
    if (take(text, at, m_decimal)) {
        *out++ = '.';
        mantissaDigits += takeDigits(false);
    }
    // A lone decimal separator or sign has no digits and is refused.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (at < size && (text[at] == QLatin1Char('E') || text[at] == QLatin1Char('e'))) {
        ++at;
        *out++ = 'e';
        takeSign();
        // An exponent needs digits, so "1e" and "1e+" are refused.
        if (takeDigits(false) == 0)
            return std::nullopt;
    }
    if (at != size)
        return std::nullopt;

    double value = 0.0;
    const auto [stop, error] = std::from_chars(first, out, value);
    // Out-of-range exponents such as "1e999" are also refused here.
    if (error != std::errc() || stop != out || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vesk
