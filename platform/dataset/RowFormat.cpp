#include "platform/dataset/RowFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vesk {

namespace {

constexpr std::size_t UnitsPerWord = sizeof(std::uint64_t) / sizeof(char16_t);

// Eight flags of one byte each (null flags of columns, kept flags of numbers) as eight bits,
// the first lowest.
std::uint64_t nullBitsOf8(const std::uint8_t *flags)
{
    static_assert(std::endian::native == std::endian::little, "the first flag is the lowest byte");
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, flags, sizeof bytes);
    // Each byte's high bit set when the byte is not zero, then moved to bit 0 of its byte.
    constexpr std::uint64_t Low7 = 0x7f7f7f7f7f7f7f7fU;
    bytes = ((((bytes & Low7) + Low7) | bytes) >> 7) & 0x0101010101010101U;
    // Byte i's bit lands on bit 56 + i; no two products meet, so nothing carries.
    return (bytes * 0x0102040810204080U) >> 56;
}

bool eightUnread(const std::uint8_t *flags)
{
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, flags, sizeof bytes);
    return bytes == 0x0101010101010101U * RecordBuffer::Unread;
}

// 1 where the row keeps a word for the number: where its bits are not those of +0.0, or where
// it is null. The halves are or-ed so that no 64-bit comparison is needed, which the
// processors that the build targets lack as a vector instruction.
std::uint8_t keptFlag(double number, std::uint8_t isNull)
{
    const auto bits = std::bit_cast<std::uint64_t>(number);
    const auto halves = static_cast<std::uint32_t>(bits) | static_cast<std::uint32_t>(bits >> 32);
    return static_cast<std::uint8_t>((halves != 0) | (isNull != 0));
}

// The kept flags of `count` numbers. Sixteen at a time in a loop of fixed length, which the
// compiler turns into vector code also where it vectorizes only what needs no remainder loop.
void keptFlags(const double *__restrict numbers, const std::uint8_t *__restrict nulls,
               std::uint8_t *__restrict kept, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        for (std::size_t j = i; j < i + 16; ++j)
            kept[j] = keptFlag(numbers[j], nulls[j]);
    }
    for (; i < count; ++i)
        kept[i] = keptFlag(numbers[i], nulls[i]);
}

std::size_t wordsFor(std::size_t bits)
{
    return (bits + 63) / 64;
}

} // namespace

RowFormat::RowFormat(const Layout &layout)
{
    for (const ColumnDef &column : layout) {
        const bool number = column.type == FieldType::Float;
        std::vector<int> &slots = number ? m_numberColumns : m_textColumns;
        m_slot.push_back(static_cast<int>(slots.size()));
        slots.push_back(static_cast<int>(m_isNumber.size()));
        m_isNumber.push_back(number ? 1 : 0);
    }
    m_nullWords = wordsFor(layout.size());
    m_keptWords = wordsFor(m_numberColumns.size());
    m_textsStart = m_nullWords + m_keptWords;
    m_numbersStart = m_textsStart + m_textColumns.size();
    m_firstNumberColumn = m_numberColumns.empty() ? 0 : static_cast<std::size_t>(m_numberColumns.front());
    m_numbersAdjacent = m_numberColumns.empty()
                        || static_cast<std::size_t>(m_numberColumns.back()) - m_firstNumberColumn + 1 == m_numberColumns.size();
}

std::size_t RowFormat::mostWords(const RecordBuffer &values) const
{
    std::size_t units = 0;
    for (const QString &text : values.texts)
        units += static_cast<std::size_t>(text.size());
    return m_numbersStart + numberCount() + (units + UnitsPerWord - 1) / UnitsPerWord;
}

std::size_t RowFormat::encode(const RecordBuffer &values, std::uint64_t *words) const
{
    // Every row of a calculation passes here: nothing read twice.
    const std::uint8_t *nulls = values.nulls.data();
    const double *numbers = values.numbers.data();
    std::fill_n(words + m_textsStart, textCount(), std::uint64_t{0});
    // Flags gather in a register, a word at a time: or-ing each into memory made every
    // flag wait for the one before.
    for (std::size_t first = 0; first < columnCount(); first += 64) {
        std::uint64_t word = 0;
        const std::size_t end = std::min(columnCount(), first + 64);
        std::size_t column = first;
        for (; column + 8 <= end; column += 8)
            word |= nullBitsOf8(nulls + column) << (column - first);
        for (; column < end; ++column)
            word |= static_cast<std::uint64_t>(nulls[column] != 0) << (column - first);
        words[first / 64] = word;
    }
    // The kept flags are found 64 at a time, as bytes in vector code. Each number is written
    // where the next kept one goes, and the place moves on past a kept one only: no branch asks
    // whether a value is zero (which follows no pattern a processor could guess), and no flag
    // waits for the one before. The flags are gathered into their word last: read eight at a
    // time at once, the bytes just stored as vectors made the reads wait.
    std::uint64_t *next = words + m_numbersStart;
    std::array<std::uint8_t, 64> gatheredNulls{};
    for (std::size_t first = 0; first < numberCount(); first += 64) {
        const std::size_t count = std::min<std::size_t>(numberCount() - first, 64);
        const std::uint8_t *nullOf = nulls + m_firstNumberColumn + first;
        if (!m_numbersAdjacent) {
            for (std::size_t i = 0; i < count; ++i)
                gatheredNulls[i] = nulls[m_numberColumns[first + i]];
            nullOf = gatheredNulls.data();
        }
        std::array<std::uint8_t, 64> kept{};
        keptFlags(numbers + first, nullOf, kept.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            *next = std::bit_cast<std::uint64_t>(numbers[first + i]);
            next += kept[i];
        }
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < count; i += 8)
            word |= nullBitsOf8(kept.data() + i) << i;
        words[m_nullWords + first / 64] = word;
    }
    const auto numbersEnd = static_cast<std::size_t>(next - words);

    std::size_t units = numbersEnd * UnitsPerWord;
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        const QString &text = values.texts[slot];
        if (text.isEmpty() || nulls[m_textColumns[slot]] != 0)
            continue;
        const auto length = static_cast<std::size_t>(text.size());
        words[m_textsStart + slot] = (static_cast<std::uint64_t>(units) << 32) | length;
        units += length;
    }
    const std::size_t size = (units + UnitsPerWord - 1) / UnitsPerWord;
    if (units == numbersEnd * UnitsPerWord)
        return size;
    words[size - 1] = 0; // the units after the last text
    auto *bytes = reinterpret_cast<unsigned char *>(words);
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        const std::uint64_t place = words[m_textsStart + slot];
        if (place == 0)
            continue;
        // constData(): utf16() copies a text that the program holds as a literal, to end it.
        std::memcpy(bytes + (place >> 32) * sizeof(char16_t), values.texts[slot].constData(),
                    (place & 0xffffffffU) * sizeof(char16_t));
    }
    return size;
}

void RowFormat::decodeUnread(const std::uint64_t *row, RecordBuffer &into) const
{
    // The flags say which values to take, so they change last.
    std::uint8_t *nulls = into.nulls.data();
    double *numbers = into.numbers.data();
    const std::uint64_t *kept = row + m_nullWords;
    const std::uint64_t *next = row + m_numbersStart;
    for (std::size_t slot = 0; slot < numberCount(); ++slot) {
        const bool isKept = ((kept[slot / 64] >> (slot % 64)) & 1) != 0;
        if (nulls[m_numberColumns[slot]] == RecordBuffer::Unread)
            numbers[slot] = isKept ? std::bit_cast<double>(*next) : 0.0;
        next += isKept ? 1 : 0;
    }
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        if (nulls[m_textColumns[slot]] != RecordBuffer::Unread)
            continue;
        // Into the buffer's own memory where it has room.
        const QStringView value = text(row, m_textColumns[slot]);
        into.texts[slot].setUnicode(value.data(), value.size());
    }
    for (std::size_t column = 0; column < columnCount(); ++column) {
        if (nulls[column] == RecordBuffer::Unread)
            nulls[column] = static_cast<std::uint8_t>((row[column / 64] >> (column % 64)) & 1);
    }
}

bool RowFormat::rewriteNumbers(std::uint64_t *row, const RecordBuffer &values,
                               const std::vector<int> &columns) const
{
    for (int column : columns) {
        if (!isNumber(column))
            return false;
        const auto slot = static_cast<unsigned>(slotOf(column));
        const bool keptNow = std::bit_cast<std::uint64_t>(values.numbers[slot]) != 0
                             || values.nulls[static_cast<std::size_t>(column)] != 0;
        if (!keptNow || !isKept(row, slot))
            return false;
    }
    for (int column : columns) {
        const auto c = static_cast<unsigned>(column);
        const auto slot = static_cast<unsigned>(slotOf(column));
        const std::uint64_t bit = std::uint64_t{1} << (c & 63);
        row[c >> 6] = values.nulls[c] != 0 ? (row[c >> 6] | bit) : (row[c >> 6] & ~bit);
        row[numberWord(row, slot)] = std::bit_cast<std::uint64_t>(values.numbers[slot]);
    }
    return true;
}

void RowFormat::changedColumns(const std::uint64_t *row, const RecordBuffer &values,
                               std::vector<int> &changed, std::vector<int> &differing) const
{
    changed.clear();
    differing.clear();
    // An edit usually writes a few columns of a record: only those are read from the row, and
    // the flags of the others are passed over eight at a time.
    const std::uint8_t *flags = values.nulls.data();
    for (std::size_t column = 0; column < columnCount(); ++column) {
        if (column % 8 == 0 && column + 8 <= columnCount() && eightUnread(flags + column)) {
            column += 7;
            continue;
        }
        const std::uint8_t flag = flags[column];
        if (flag == RecordBuffer::Unread)
            continue;
        const bool wasNull = isNull(row, static_cast<int>(column));
        const bool isNullNow = flag != 0;
        const auto slot = static_cast<std::size_t>(m_slot[column]);
        bool same = wasNull == isNullNow;
        bool sameBits = same;
        if (m_isNumber[column] != 0) {
            const double stored = number(row, static_cast<int>(column));
            const double now = values.numbers[slot];
            same = same && (wasNull || stored == now);
            sameBits = sameBits
                       && (wasNull || std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(now));
        } else if (same && !wasNull) {
            same = sameBits = text(row, static_cast<int>(column)) == values.texts[slot];
        }
        if (!same)
            changed.push_back(static_cast<int>(column));
        if (!sameBits)
            differing.push_back(static_cast<int>(column));
    }
}

std::size_t RowFormat::keptCount(const std::uint64_t *row) const
{
    std::size_t count = 0;
    for (std::size_t w = 0; w < m_keptWords; ++w)
        count += bitCount(row[m_nullWords + w]);
    return count;
}

std::size_t RowFormat::words(const std::uint64_t *row) const
{
    std::size_t units = (m_numbersStart + keptCount(row)) * UnitsPerWord;
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        const std::uint64_t place = row[m_textsStart + slot];
        units = std::max<std::size_t>(units, (place >> 32) + (place & 0xffffffffU));
    }
    return (units + UnitsPerWord - 1) / UnitsPerWord;
}

} // namespace vesk
