/*
 * Parses and writes A1-style cell references and converts column letters to numbers and back, all
 * on plain ASCII; the number appenders use std::to_chars, so what they write never depends on the
 * locale.
 */
#include "platform/report/CellRef.h"

#include <charconv>

namespace vesk::report {

namespace {

bool isLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

std::optional<CellRef> parseCellRef(std::string_view text)
{
    // A reference is read in one pass: an optional '$', one to three letters, an optional '$',
    // then one to seven digits that must end the text. "$B$12" gives an absolute column "B", an
    // absolute row and row 12; "B0", "B", "12" and "B12x" give nothing.
    CellRef ref;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '$') {
        ref.absoluteColumn = true;
        ++at;
    }
    const std::size_t letters = at;
    while (at < text.size() && isLetter(text[at]))
        ++at;
    if (at == letters || at - letters > 3)
        return std::nullopt;
    ref.column = std::string(text.substr(letters, at - letters));
    if (at < text.size() && text[at] == '$') {
        ref.absoluteRow = true;
        ++at;
    }
    const std::size_t digits = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digits || at != text.size() || at - digits > 7)
        return std::nullopt;
    // At most seven digits were accepted, so the value fits an int.
    std::from_chars(text.data() + digits, text.data() + at, ref.row);
    if (ref.row < 1)
        return std::nullopt;
    return ref;
}

std::string formatCellRef(const CellRef &ref)
{
    std::string text;
    if (ref.absoluteColumn)
        text += '$';
    text += ref.column;
    if (ref.absoluteRow)
        text += '$';
    appendNumber(text, ref.row);
    return text;
}

int columnNumber(std::string_view letters)
{
    int number = 0;
    for (const char ch : letters)
        number = number * 26 + ((ch | 0x20) - 'a' + 1);
    return number;
}

std::string columnLetters(int column)
{
    std::string letters;
    while (column > 0) {
        // Base 26 without a zero digit: 28 gives (27 % 26) = 1, which is 'B', and leaves column 1,
        // which is 'A', so "AB". A column of 0 or less gives an empty string.
        const int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

void appendNumber(std::string &out, int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void appendNumber(std::string &out, double value)
{
    // Formatted in place: the shortest text that reads back as the same double.
    const std::size_t start = out.size();
    out.resize(start + 32);
    const auto result = std::to_chars(out.data() + start, out.data() + out.size(), value);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
}

} // namespace vesk::report
