/*
 * Converts between table values and the text of a data packet. Numbers are written with 16
 * significant digits in fixed or E notation, and read back leniently. UTF-16 text is escaped with
 * character references for attribute values, and those references are resolved again on reading.
 * appendNumber and sameStoredNumber share one rounding, so two doubles that sameStoredNumber finds
 * alike are written as the same text. parseNumber maps overflowing text to infinity, except the
 * largest double as written, which it reads back as that double.
 */
#include "platform/dataset/DataPacketText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vesk::DataPacketText {

namespace {

// to_chars with precision 15 in scientific form gives one digit before the point and fifteen after
// it, sixteen in all.
constexpr int SignificantDigits = 16;
constexpr int SmallestFixedExponent = -5;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void appendNumber(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    // Both zeros compare equal here, so -0.0 is written as "0" without a sign.
    if (value == 0.0) {
        out += '0';
        return;
    }
    // d.ddddddddddddddde+XX: the 16 significant digits, correctly rounded, and the exponent.
    char buffer[64];
    // For 1234.5 this gives 1.234500000000000e+03. All rounding to 16 digits happens here; the
    // steps after it only reshape the text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t at = 0;
    if (text[0] == '-') {
        out += '-';
        at = 1;
    }
    char digitBuffer[SignificantDigits];
    std::size_t count = 0;
    // Takes the first digit, then the digits after the point (skipping the point at at+1) up to
    // the 'e'.
    digitBuffer[count++] = text[at];
    const std::size_t e = text.find('e');
    for (std::size_t i = at + 2; i < e; ++i)
        digitBuffer[count++] = text[i];
    int exponent = 0;
    // to_chars writes the exponent with a sign. from_chars takes '-' but not '+', so a '+' is
    // stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    // Trailing zeros go, but at least one digit stays: 1.234500000000000e+03 leaves the digits
    // 12345.
    while (count > 1 && digitBuffer[count - 1] == '0')
        --count;
    const std::string_view digits(digitBuffer, count);

    // For example, 1234.5 (exponent 3, digits 12345) is written as 1234.5 and 1500 (digits 15) as
    // 1500. 0.00012 (exponent -4) becomes "0." followed by three zeros and 12.
    if (exponent >= SmallestFixedExponent && exponent < SignificantDigits) {
        const auto integerDigits = static_cast<std::size_t>(exponent + 1);
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (count <= integerDigits) {
            out += digits;
            out.append(integerDigits - count, '0');
        } else {
            out += digits.substr(0, integerDigits);
            out += '.';
            out += digits.substr(integerDigits);
        }
        return;
    }
    // E notation uses a capital E and no '+': 1.5e20 is written as 1.5E20, and 1e-7 as 1E-7.
    out += digits[0];
    if (count > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    char exponentText[8];
    const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
    out.append(exponentText, written.ptr);
}

std::string formatNumber(double value)
{
    std::string out;
    appendNumber(out, value);
    return out;
}

namespace {

// Compares ASCII letters without regard to case by setting bit 0x20, so lowerWord must be in lower
// case. A prefix is enough, so "Infinity" and "INF" both match "inf".
bool startsWithWord(std::string_view text, std::string_view lowerWord)
{
    if (text.size() < lowerWord.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        if ((text[i] | 0x20) != lowerWord[i])
            return false;
    }
    return true;
}

// Whether a number text that a double cannot hold is too large (rather than too small):
// the decimal exponent of its first significant digit is positive.
bool overflows(std::string_view number)
{
    bool found = false;
    bool afterPoint = false;
    int integerDigits = 0;
    int zerosAfterPoint = 0;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!found && c == '0') {
            if (afterPoint)
                ++zerosAfterPoint;
        } else {
            found = true;
            if (!afterPoint)
                ++integerDigits;
        }
    }
    // A number made only of zeros cannot be too large.
    if (!found)
        return false;
    // The decimal exponent of the first significant digit, before the "E" part.
    const int leadingPosition = integerDigits > 0 ? integerDigits - 1 : -zerosAfterPoint - 1;
    long long exponent = 0;
    if (i < number.size()) {
        std::size_t j = i + 1;
        const bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '+' || number[j] == '-'))
            ++j;
        // Accumulation stops once the exponent reaches a million. That bound cannot overflow the
        // sum, and the sign still decides the result.
        for (; j < number.size() && exponent < 1000000; ++j)
            exponent = exponent * 10 + (number[j] - '0');
        if (negative)
            exponent = -exponent;
    }
    return leadingPosition + exponent > 0;
}

// Whether a number text too large for a double is the largest double as appendNumber() writes
// it: rounded to the digits kept, the largest doubles (1.7976931348623157e308 and the one below
// it) come out as 1.797693134862316e308, past the largest double.
bool isLargestWritten(std::string_view number)
{
    // At the wider type, the written form of the largest double is in range, so it can be compared
    // with that written form itself.
    long double wide = 0.0L;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), wide,
                                        std::chars_format::general);
    return result.ec == std::errc() && wide <= 1.797693134862316e308L;
}

} // namespace

bool sameStoredNumber(double a, double b)
{
    if (a == b)
        return true;
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // The digits and exponent that appendNumber() writes, before the trailing zeros go.
    char first[32];
    char second[32];
    const auto endFirst = std::to_chars(first, first + sizeof first, a, std::chars_format::scientific,
                                        SignificantDigits - 1).ptr;
    const auto endSecond = std::to_chars(second, second + sizeof second, b,
                                         std::chars_format::scientific, SignificantDigits - 1).ptr;
    return std::string_view(first, static_cast<std::size_t>(endFirst - first))
           == std::string_view(second, static_cast<std::size_t>(endSecond - second));
}

// Parsing is lenient: leading blanks, a sign, digits with an optional point and an optional
// exponent. Anything after that is ignored, so "12abc" gives 12. Text with no digit gives nullopt,
// unless it starts with an INF or NAN word.
std::optional<double> parseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            anyDigit = true;
        }
    }
    // An empty value, or a point alone, has no digit.
    if (!anyDigit) {
        // Other writers spell the values that are not numbers so; they must not pass for null.
        const std::string_view word = text.substr(start);
        if (startsWithWord(word, "inf"))
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        // The sign of a NAN word is dropped.
        if (startsWithWord(word, "nan"))
            return std::numeric_limits<double>::quiet_NaN();
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // An 'e' with no digits after it is left out of the number rather than failing it, so "1e"
        // gives 1.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // from_chars takes no '+' sign; the exponent's own '+' is fine.
    const std::string_view number = text.substr(start, i - start);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // "1E400" becomes infinity, while "1.797693134862316E308" becomes the largest double. Any
    // other out-of-range or failed conversion gives nullopt.
    if (result.ec == std::errc::result_out_of_range && overflows(number))
        value = isLargestWritten(number) ? std::numeric_limits<double>::max()
                                         : std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        return std::nullopt;
    // The sign is applied after conversion, so "-0" yields negative zero.
    return negative ? -value : value;
}

// The output is ASCII only: each UTF-16 unit above 127 becomes its own decimal reference. So é
// gives &#233;, and a surrogate pair gives two references.
void appendEscaped(std::string &out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit > 127) {
            out += "&#";
            char number[8];
            const auto written = std::to_chars(number, number + sizeof number, static_cast<int>(unit));
            out.append(number, written.ptr);
            out += ';';
            continue;
        }
        switch (unit) {
        case u'<': out += "&lt;"; break;
        case u'>': out += "&gt;"; break;
        case u'&': out += "&amp;"; break;
        case u'\'': out += "&apos;"; break;
        case u'"': out += "&quot;"; break;
        // Line breaks and tabs are written as references because an XML reader turns them into
        // spaces when they appear literally in an attribute value.
        case u'\r': out += "&#013;"; break;
        case u'\n': out += "&#010;"; break;
        case u'\t': out += "&#009;"; break;
        case u'\\': out += "&#092;"; break;
        // Any other ASCII, control characters included, is copied as it is.
        default: out += static_cast<char>(unit); break;
        }
    }
}

// Resolves the five named entities and decimal or hex character references. It returns false, with
// out partly filled, on a '&' with no ';', on an unknown name, or on a number that is empty,
// malformed or above 0x10FFFF.
bool unescape(std::string_view raw, bool utf8, QString &out)
{
    out.clear();
    out.reserve(static_cast<qsizetype>(raw.size()));
    std::size_t plainStart = 0;
    // The bytes between references are converted as one run. '&' is ASCII, so a reference never
    // falls inside a UTF-8 sequence and multi-byte characters are never split.
    const auto flushPlain = [&](std::size_t end) {
        if (end <= plainStart)
            return;
        const char *data = raw.data() + plainStart;
        const auto size = static_cast<qsizetype>(end - plainStart);
        out += utf8 ? QString::fromUtf8(data, size) : QString::fromLatin1(data, size);
    };
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] != '&') {
            ++i;
            continue;
        }
        flushPlain(i);
        const std::size_t semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos)
            return false;
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        if (name == "lt") {
            out += QLatin1Char('<');
        } else if (name == "gt") {
            out += QLatin1Char('>');
        } else if (name == "amp") {
            out += QLatin1Char('&');
        } else if (name == "apos") {
            out += QLatin1Char('\'');
        } else if (name == "quot") {
            out += QLatin1Char('"');
        } else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned value = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                value, hex ? 16 : 10);
            if (digits.empty() || result.ec != std::errc()
                || result.ptr != digits.data() + digits.size() || value > 0x10FFFF)
                return false;
            // Our files write one reference per UTF-16 unit; other writers may name a whole
            // code point, which takes two units.
            if (value > 0xFFFF) {
                const char32_t codePoint = value;
                out += QString::fromUcs4(&codePoint, 1);
            } else {
                // A value below 0x10000 is appended as one QChar, even a lone surrogate. That is
                // how the two references of a surrogate pair rejoin into one character.
                out += QChar(static_cast<char16_t>(value));
            }
        } else {
            return false;
        }
        i = semicolon + 1;
        plainStart = i;
    }
    flushPlain(raw.size());
    return true;
}

} // namespace vesk::DataPacketText
