#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

enum class TokenKind : std::uint8_t {
    Literal,      // text shown as written
    Digit,        // digit placeholder '0', '#' or '?'
    DecimalPoint, // shown as the locale's decimal separator
    Exponent,     // "E+" or "E-"
    FractionBar,  // the '/' between numerator and denominator
    TextValue,    // '@': the cell's text
    General,      // a number in the General format
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds,
    AmPm,
};

// Which part of a number a digit placeholder shows.
enum class DigitRole : std::uint8_t { Integer, Fraction, Exponent, Numerator, Denominator };

struct FormatToken
{
    TokenKind kind = TokenKind::Literal;
    QString text;            // Literal: its text; AmPm: as written ("AM/PM", "a/p")
    char placeholder = '0';  // Digit: '0', '#' or '?'
    DigitRole role = DigitRole::Integer;
    int width = 0;           // date and time tokens: number of letters ("mmm" is 3)
    int decimals = 0;        // Second, ElapsedSeconds: digits of the second's fraction
    bool exponentPlus = false; // Exponent: "E+" shows a '+' before positive exponents
};

enum class SectionKind : std::uint8_t { Number, Scientific, Fraction, DateTime, Text, General };

// One section of a format code (sections are separated by ';'), compiled once and shown
// many times.
struct FormatSection
{
    SectionKind kind = SectionKind::Number;
    std::vector<FormatToken> tokens;

    bool grouping = false;  // thousands separators between integer digits
    int percent = 0;        // each '%' multiplies by 100
    int thousandsScale = 0; // each trailing ',' divides by 1000
    int integerDigits = 0;  // placeholders per role
    int fractionDigits = 0;
    int exponentDigits = 0;
    int numeratorDigits = 0;
    int denominatorDigits = 0;
    int fixedDenominator = 0; // "# ?/8": 8; 0 when the denominator is found
    bool twelveHour = false;  // an AM/PM token makes hours run 1 to 12
    int secondDecimals = 0;   // "ss.00": 2; the time is rounded to this many digits
    bool hasTextValue = false;
    // Only '0' placeholders and at most one decimal point ("0", "0.00"), the usual format of
    // analysis tables: its text is the digits padded with zeros, made without the token walk.
    bool plainFixed = false;
};

} // namespace vesk::workbook
