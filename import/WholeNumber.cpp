/*
 * Parses whole numbers for the import windows. readWholeNumberPrefix scans the blanks, sign, base
 * prefix and digits while staying in the signed 32-bit range. parseWholeNumber accepts that result
 * only when the scan reached the end of the text.
 */
#include "import/WholeNumber.h"

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

// Returns the digit's value in base, or -1 for any character that is not a digit of that base.
// Starting value at base makes other characters fail the last test: '9' in base 10 gives 9, and
// 'a' gives -1.
int digitValue(char16_t c, int base)
{
    int value = base;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::optional<std::int32_t> parseWholeNumber(const QString &text)
{
    const WholeNumberPrefix read = readWholeNumberPrefix(text);
    if (!read.complete)
        return std::nullopt;
    return read.value;
}

WholeNumberPrefix readWholeNumberPrefix(const QString &text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    // Positions past the end read as '\0', which none of the sign or prefix tests match.
    const auto at = [&text, size](qsizetype index) { return index < size ? text[index].unicode() : u'\0'; };
    while (at(i) == u' ')
        ++i;
    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }
    int base = 10;
    // A '$', 'x' or 'X' on its own switches to hexadecimal, so "$1F" gives 31 and "x10" gives 16.
    if (at(i) == u'$' || at(i) == u'x' || at(i) == u'X') {
        base = 16;
        ++i;
    } else if (at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }

    // The magnitude may reach 2^31 for the most negative value.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < size; ++i) {
        const int digit = digitValue(text[i].unicode(), base);
        if (digit < 0)
            break;
        const std::int64_t next = magnitude * base + digit;
        // For example, "2147483648" stops before its last digit without a sign, but after '-' it
        // is read whole as the lowest value.
        if (next > limit)
            break; // a digit that would leave the range does not fit either
        magnitude = next;
    }
    WholeNumberPrefix result;
    // Text without digits, such as "+" or "0x", is never complete; trailing blanks also leave it
    // incomplete.
    result.complete = i == size && i > firstDigit;
    if (result.complete)
        result.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    else
        result.value = static_cast<std::int32_t>(std::min<std::int64_t>(magnitude, std::numeric_limits<std::int32_t>::max()));
    return result;
}

} // namespace vesk
