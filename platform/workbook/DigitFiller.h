#pragma once

#include <QString>

#include <string_view>

namespace vesk::workbook {

// Hands out the digits of one part of a number (integer part, decimals, exponent, numerator,
// denominator) to that part's placeholders, read from left to right. A placeholder without a
// digit of its own shows '0' for "0", a blank for "?" and nothing for "#".
class DigitFiller
{
public:
    // Digits aligned to the last placeholder; the first placeholder also shows every digit
    // that has no placeholder of its own. With a separator, groups of three digits are split.
    // The filler keeps references: digits and separator must outlive it.
    static DigitFiller rightAligned(std::string_view digits, int placeholders,
                                    const QString *groupSeparator = nullptr);
    // Digits aligned to the first placeholder.
    static DigitFiller leftAligned(std::string_view digits, int placeholders);

    // Appends what the next placeholder shows.
    void fill(char placeholder, QString &out);

private:
    void appendDigit(char digit, int position, QString &out) const;

    std::string_view m_digits;
    int m_placeholders = 0;
    int m_next = 0;
    bool m_rightAligned = true;
    const QString *m_groupSeparator = nullptr;
};

} // namespace vesk::workbook
