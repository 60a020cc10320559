/*
 * Implements the two filler layouts; each fill call uses up the next placeholder, from left to
 * right.
 */
#include "platform/workbook/DigitFiller.h"

namespace vesk::workbook {

DigitFiller DigitFiller::rightAligned(std::string_view digits, int placeholders, const QString *groupSeparator)
{
    DigitFiller filler;
    filler.m_digits = digits;
    filler.m_placeholders = placeholders;
    filler.m_groupSeparator = groupSeparator;
    return filler;
}

DigitFiller DigitFiller::leftAligned(std::string_view digits, int placeholders)
{
    DigitFiller filler;
    filler.m_digits = digits;
    filler.m_placeholders = placeholders;
    filler.m_rightAligned = false;
    return filler;
}

// position: the digit's place counted from the right, 0 for the units.
void DigitFiller::appendDigit(char digit, int position, QString &out) const
{
    out += QLatin1Char(digit);
    // A separator follows each digit whose place is a nonzero multiple of three, so padding zeros
    // from '0' placeholders are split too.
    if (m_groupSeparator && position > 0 && position % 3 == 0)
        out += *m_groupSeparator;
}

void DigitFiller::fill(char placeholder, QString &out)
{
    const int index = m_next++;
    const auto length = static_cast<int>(m_digits.size());
    int digitIndex = index;
    int position = 0;
    if (m_rightAligned) {
        // For example, '12345' right-aligned on three placeholders with ',': the first call writes
        // the surplus '1' and '2' (places 4 and 3, so a separator follows '2') and then '3'; the
        // later calls write '4' and '5', giving '12,345'.
        position = m_placeholders - 1 - index;
        if (index == 0) {
            for (int i = 0; i < length - m_placeholders; ++i)
                appendDigit(m_digits[static_cast<std::size_t>(i)], length - 1 - i, out);
        }
        digitIndex = length - 1 - position;
    }
    if (digitIndex >= 0 && digitIndex < length) {
        appendDigit(m_digits[static_cast<std::size_t>(digitIndex)], position, out);
    } else if (placeholder == '0') {
        appendDigit('0', position, out);
    } else if (placeholder == '?') {
        out += QLatin1Char(' ');
    }
}

} // namespace vesk::workbook
