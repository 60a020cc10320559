#include "platform/dataset/RowFormat.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

constexpr std::size_t UnitsPerWord = sizeof(std::uint64_t) / sizeof(char16_t);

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
}

void RowFormat::encode(const RecordBuffer &values, std::vector<std::uint64_t> &out) const
{
    out.assign(m_numbersStart, 0);
    for (std::size_t column = 0; column < columnCount(); ++column) {
        if (values.nulls[column] != 0)
            out[column / 64] |= std::uint64_t{1} << (column % 64);
    }
    for (std::size_t slot = 0; slot < numberCount(); ++slot) {
        const auto bits = std::bit_cast<std::uint64_t>(values.numbers[slot]);
        if (bits == 0 || values.nulls[static_cast<std::size_t>(m_numberColumns[slot])] != 0)
            continue;
        out[m_nullWords + slot / 64] |= std::uint64_t{1} << (slot % 64);
        out.push_back(bits);
    }
    std::size_t units = out.size() * UnitsPerWord;
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        const QString &text = values.texts[slot];
        if (text.isEmpty() || values.nulls[static_cast<std::size_t>(m_textColumns[slot])] != 0)
            continue;
        const auto length = static_cast<std::size_t>(text.size());
        out[m_textsStart + slot] = (static_cast<std::uint64_t>(units) << 32) | length;
        units += length;
    }
    out.resize((units + UnitsPerWord - 1) / UnitsPerWord, 0);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        const std::uint64_t place = out[m_textsStart + slot];
        if (place == 0)
            continue;
        std::memcpy(bytes + (place >> 32) * sizeof(char16_t), values.texts[slot].utf16(),
                    (place & 0xffffffffU) * sizeof(char16_t));
    }
}

void RowFormat::decode(const std::uint64_t *row, RecordBuffer &into) const
{
    into.nulls.resize(columnCount());
    for (std::size_t column = 0; column < columnCount(); ++column)
        into.nulls[column] = static_cast<std::uint8_t>((row[column / 64] >> (column % 64)) & 1);
    into.numbers.assign(numberCount(), 0.0);
    const std::uint64_t *kept = row + m_nullWords;
    const std::uint64_t *next = row + m_numbersStart;
    for (std::size_t slot = 0; slot < numberCount(); ++slot) {
        if ((kept[slot / 64] >> (slot % 64)) & 1)
            into.numbers[slot] = std::bit_cast<double>(*next++);
    }
    into.texts.resize(textCount());
    for (std::size_t slot = 0; slot < textCount(); ++slot) {
        // Into the buffer's own memory where it has room: a record is read at every edit.
        const QStringView value = text(row, m_textColumns[slot]);
        into.texts[slot].setUnicode(value.data(), value.size());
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
