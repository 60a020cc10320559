#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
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

// "[<0.01]", "[>=1000]": the values a section is meant for, in place of the usual
// positive;negative;zero order.
struct SectionCondition
{
    enum class Op : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Op op = Op::Less;
    double limit = 0.0;

    bool holdsFor(double value) const
    {
        switch (op) {
        case Op::Less: return value < limit;
        case Op::LessEqual: return value <= limit;
        case Op::Greater: return value > limit;
        case Op::GreaterEqual: return value >= limit;
        case Op::Equal: return value == limit;
        case Op::NotEqual: return value != limit;
        }
        return false;
    }
};

// "[$-F800]" and "[$-F400]": the whole section shows the date or the time in the long form of
// the user's regional settings.
enum class SystemFormat : std::uint8_t { None, LongDate, LongTime };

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
    std::optional<SectionCondition> condition;
    // A language tag ("[$-407]"): month and day names in that language; English without one.
    std::optional<QLocale> nameLocale;
    SystemFormat systemFormat = SystemFormat::None;
    // Only '0' placeholders and at most one decimal point ("0", "0.00"), the usual format of
    // analysis tables: its text is the digits padded with zeros, made without the token walk.
    bool plainFixed = false;
};

} // namespace vesk::workbook
