#pragma once

#include <algorithm>
#include <string>

namespace vesk::workbook {

// A non-negative finite number as the decimal digits a spreadsheet works with: at most 15
// significant digits, rounded half away from zero on the decimal digits (so 1.005 shown with
// two decimals is 1.01, as a spreadsheet shows it, not 1.00 as the binary value would give).
class DecimalDigits
{
public:
    explicit DecimalDigits(double value);

    bool isZero() const { return m_digits.empty(); }
    // The power of ten of the leading digit: 2 for 123.4, -3 for 0.00123.
    int exponent() const { return m_point - 1; }

    void roundToDecimals(int decimals);
    void roundToSignificant(int digits);
    // Moves the decimal point: the value times 10^power (exact, on the digits).
    void scaleByPowerOfTen(int power) { m_point += power; }

    // Digits before the point without leading zeros ("" for a value below 1).
    std::string integerDigits() const;
    // Exactly count digits after the point (zeros where the value has none).
    std::string fractionDigits(int count) const;
    // Digits after the point up to the last non-zero one.
    std::string significantFraction() const;
    // The sizes of the two texts above, without making them.
    int integerLength() const { return m_digits.empty() ? 0 : std::max(m_point, 0); }
    int significantFractionLength() const { return std::max(static_cast<int>(m_digits.size()) - m_point, 0); }

private:
    void roundAtDigit(int keep);
    void readScientific(const char *begin, const char *end);

    std::string m_digits; // significant digits, no leading or trailing zeros
    int m_point = 0;      // digits before the decimal point (may be negative or beyond size)
};

} // namespace vesk::workbook
