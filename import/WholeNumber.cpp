#include "import/WholeNumber.h"

#include <limits>

namespace vesk {

namespace {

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
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto at = [&text, size](qsizetype index) { return index < size ? text[index].unicode() : u'\0'; };
    while (at(i) == u' ')
        ++i;
    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (at(i) == u'$' || at(i) == u'x' || at(i) == u'X') {
        base = 16;
        ++i;
    } else if (at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= size)
        return std::nullopt;

    // The magnitude may reach 2^31 for the most negative value.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < size; ++i) {
        const int digit = digitValue(text[i].unicode(), base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace vesk
