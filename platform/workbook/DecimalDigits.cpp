#include "platform/workbook/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace vesk::workbook {

namespace {

// A spreadsheet keeps 15 significant decimal digits of a number.
constexpr int significantDigits = 15;

} // namespace

// Reads "d.ddddde-12" as written by std::to_chars in scientific notation.
void DecimalDigits::readScientific(const char *begin, const char *end)
{
    const char *e = std::find(begin, end, 'e');
    std::array<char, 32> digits{};
    std::size_t count = 0;
    for (const char *p = begin; p != e && count < digits.size(); ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    m_digits.assign(digits.data(), count); // one assignment: no growth of the string
    int exponent = 0;
    if (e != end)
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    m_point = exponent + 1;
}

DecimalDigits::DecimalDigits(double value)
{
    if (!(value > 0.0))
        return;
    std::array<char, 32> buffer{};
    char *first = buffer.data();
    char *last = first + buffer.size();
    // The shortest digits that give the value back are its 15-digit rounding whenever there
    // are no more than 15 of them, and they are much quicker to find.
    char *end = std::to_chars(first, last, value, std::chars_format::scientific).ptr;
    const auto mantissa = std::find(first, end, 'e') - first;
    const auto shortest = mantissa > 1 ? mantissa - 1 : mantissa; // without the point
    if (shortest > significantDigits)
        end = std::to_chars(first, last, value, std::chars_format::scientific, significantDigits - 1).ptr;
    readScientific(first, end);
}

void DecimalDigits::roundToDecimals(int decimals)
{
    roundAtDigit(m_point + decimals);
}

void DecimalDigits::roundToSignificant(int digits)
{
    roundAtDigit(digits);
}

// Keeps the first `keep` significant digits, rounding half up on the next one.
void DecimalDigits::roundAtDigit(int keep)
{
    if (keep >= static_cast<int>(m_digits.size()))
        return;
    if (keep < 0) {
        m_digits.clear();
        return;
    }
    const bool up = m_digits[static_cast<std::size_t>(keep)] >= '5';
    m_digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        while (!m_digits.empty() && m_digits.back() == '9')
            m_digits.pop_back();
        if (m_digits.empty()) {
            m_digits.push_back('1');
            ++m_point;
        } else {
            ++m_digits.back();
        }
    }
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
}

std::string DecimalDigits::integerDigits() const
{
    if (m_digits.empty() || m_point <= 0)
        return {};
    const auto size = static_cast<int>(m_digits.size());
    std::string text = m_digits.substr(0, static_cast<std::size_t>(std::min(m_point, size)));
    text.append(static_cast<std::size_t>(std::max(0, m_point - size)), '0');
    return text;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string text(static_cast<std::size_t>(std::max(count, 0)), '0');
    const auto size = static_cast<int>(m_digits.size());
    for (int i = 0; i < count; ++i) {
        const int index = m_point + i;
        if (index >= 0 && index < size)
            text[static_cast<std::size_t>(i)] = m_digits[static_cast<std::size_t>(index)];
    }
    return text;
}

std::string DecimalDigits::significantFraction() const
{
    const int count = static_cast<int>(m_digits.size()) - m_point;
    return count > 0 ? fractionDigits(count) : std::string();
}

} // namespace vesk::workbook
