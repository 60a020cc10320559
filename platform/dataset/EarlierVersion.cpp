/*
 * Writes and reads back an earlier record version as a flat run of 64-bit words: a header word,
 * then one entry per kept value. The counting functions must match the writers word for word,
 * because describe writes into exactly describedWords() words and keepOverwritten sizes its vector
 * before it writes. words, find, number and text walk that layout by stepping over each entry by
 * its own size.
 */
#include "platform/dataset/EarlierVersion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vesk {

namespace {

// Four UTF-16 units fit in a word, so a 5-unit text takes two words and the empty text takes none.
constexpr std::size_t UnitsPerWord = sizeof(std::uint64_t) / sizeof(char16_t);

std::uint64_t headerWord(int newerRow, std::size_t count)
{
    return static_cast<std::uint32_t>(newerRow) | (static_cast<std::uint64_t>(count) << 32);
}

} // namespace

std::size_t EarlierVersion::valueWords(const RowFormat &format, const std::uint64_t *row, int column)
{
    if (format.isNull(row, column))
        return 1;
    if (format.isNumber(column))
        return 2;
    const auto length = static_cast<std::size_t>(format.text(row, column).size());
    // A 9-unit text takes 2 + 3 = 5 words: the kind word, the length word and three words of
    // units.
    return 2 + (length + UnitsPerWord - 1) / UnitsPerWord;
}

std::uint64_t *EarlierVersion::writeValue(const RowFormat &format, const std::uint64_t *row, int column,
                                          std::uint64_t *out)
{
    const auto columnBits = static_cast<std::uint32_t>(column);
    if (format.isNull(row, column)) {
        *out++ = columnBits | (std::uint64_t{Null} << 32);
    } else if (format.isNumber(column)) {
        *out++ = columnBits | (std::uint64_t{Number} << 32);
        *out++ = std::bit_cast<std::uint64_t>(format.number(row, column));
    } else {
        const QStringView text = format.text(row, column);
        const auto length = static_cast<std::size_t>(text.size());
        *out++ = columnBits | (std::uint64_t{Text} << 32);
        *out++ = length;
        const std::size_t words = (length + UnitsPerWord - 1) / UnitsPerWord;
        if (words > 0) {
            // Zeroing the last word before the copy leaves its unused units at zero: a 5-unit text
            // fills one word and one unit of the next, and the other three units stay 0.
            out[words - 1] = 0; // the units after the text
            std::memcpy(out, text.utf16(), length * sizeof(char16_t));
        }
        out += words;
    }
    return out;
}

std::size_t EarlierVersion::describedWords(const RowFormat &format, const std::uint64_t *row,
                                           const std::vector<int> &columns)
{
    std::size_t size = 1;
    for (int column : columns)
        size += valueWords(format, row, column);
    return size;
}

void EarlierVersion::describe(const RowFormat &format, const std::uint64_t *row, const std::vector<int> &columns,
                              int newerRow, std::uint64_t *out)
{
    *out++ = headerWord(newerRow, columns.size());
    for (int column : columns)
        out = writeValue(format, row, column, out);
}

void EarlierVersion::keepOverwritten(const RowFormat &format, const std::uint64_t *version,
                                     const std::uint64_t *row, const std::vector<int> &columns,
                                     std::vector<std::uint64_t> &out)
{
    // Values the version already keeps stay as they were and new ones are appended after them, so
    // a column the version already keeps holds its older value, not the row's.
    const std::size_t had = words(version);
    std::size_t size = had;
    std::size_t count = version[0] >> 32;
    for (int column : columns) {
        if (find(version, column) == nullptr) {
            size += valueWords(format, row, column);
            ++count;
        }
    }
    out.resize(size);
    std::copy_n(version, had, out.begin());
    std::uint64_t *next = out.data() + had;
    for (int column : columns) {
        if (find(version, column) == nullptr)
            next = writeValue(format, row, column, next);
    }
    // The header is written last because the copy brought over the old count; the newer row stays
    // the same.
    out[0] = headerWord(newerRow(version), count);
}

std::size_t EarlierVersion::valueWords(const std::uint64_t *value)
{
    switch (kindOf(value)) {
    case Null:
        return 1;
    case Number:
        return 2;
    case Text:
        break;
    }
    return 2 + (value[1] + UnitsPerWord - 1) / UnitsPerWord;
}

std::size_t EarlierVersion::words(const std::uint64_t *version)
{
    const std::size_t count = version[0] >> 32;
    const std::uint64_t *value = version + 1;
    for (std::size_t i = 0; i < count; ++i)
        value += valueWords(value);
    return static_cast<std::size_t>(value - version);
}

const std::uint64_t *EarlierVersion::find(const std::uint64_t *version, int column)
{
    const std::size_t count = version[0] >> 32;
    const std::uint64_t *value = version + 1;
    for (std::size_t i = 0; i < count; ++i) {
        // The column is the low half of the entry's first word; the high half is its kind.
        if (static_cast<int>(value[0] & 0xffffffffU) == column)
            return value;
        value += valueWords(value);
    }
    return nullptr;
}

double EarlierVersion::number(const std::uint64_t *value)
{
    // A value of another kind reads as 0.0 here, and as an empty view in text().
    return kindOf(value) == Number ? std::bit_cast<double>(value[1]) : 0.0;
}

QStringView EarlierVersion::text(const std::uint64_t *value)
{
    if (kindOf(value) != Text)
        return {};
    return QStringView(reinterpret_cast<const char16_t *>(value + 2), static_cast<qsizetype>(value[1]));
}

} // namespace vesk
