#pragma once

#include "platform/dataset/ColumnDef.h"
#include "platform/dataset/RecordBuffer.h"

#include <QStringView>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

// How one stored row of a table lies in 64-bit words. A row keeps only what it holds: a
// result row of 147 numbers is about half zeros and has three texts, one of them always null.
//
//   null bits, one per column, in column order;
//   kept bits, one per number column: set where the row keeps a word for the number, that is
//     where its bits are not those of +0.0 (every other number reads as 0.0, -0.0 keeps its
//     sign) or where it is null: a null keeps its place, so that giving it a value (a
//     calculated total) rewrites the row where it stands;
//   one word per text column: the text's length in UTF-16 units (low half) and where its
//     units start, counted in units from the row's start (high half); 0 for a null or
//     empty text;
//   the kept numbers, in column order, as their bits;
//   the units of the texts, four to a word.
class RowFormat
{
public:
    RowFormat() = default;
    explicit RowFormat(const Layout &layout);

    std::size_t columnCount() const { return m_isNumber.size(); }
    std::size_t numberCount() const { return m_numberColumns.size(); }
    std::size_t textCount() const { return m_textColumns.size(); }
    bool isNumber(int column) const { return m_isNumber[static_cast<std::size_t>(column)] != 0; }
    // Position of the column among the number or the text columns.
    int slotOf(int column) const { return m_slot[static_cast<std::size_t>(column)]; }

    bool isNull(const std::uint64_t *row, int column) const
    {
        const auto c = static_cast<unsigned>(column);
        return ((row[c >> 6] >> (c & 63)) & 1) != 0;
    }

    // The number of a number column.
    double number(const std::uint64_t *row, int column) const
    {
        const auto slot = static_cast<unsigned>(slotOf(column));
        return isKept(row, slot) ? std::bit_cast<double>(row[numberWord(row, slot)]) : 0.0;
    }

    // The text of a text column; empty for a null. Valid while the row is.
    QStringView text(const std::uint64_t *row, int column) const
    {
        const std::uint64_t place = *textPlace(row, column);
        return QStringView(textStart(row, column), static_cast<qsizetype>(place & 0xffffffffU));
    }

    // Where the row tells where the text of a text column lies, and the text's first unit:
    // what a pass over many rows' texts fetches ahead of reading them.
    const std::uint64_t *textPlace(const std::uint64_t *row, int column) const
    {
        return row + m_textsStart + static_cast<std::size_t>(slotOf(column));
    }
    const char16_t *textStart(const std::uint64_t *row, int column) const
    {
        return reinterpret_cast<const char16_t *>(row) + (*textPlace(row, column) >> 32);
    }

    // The most words that the row holding `values` can take.
    std::size_t mostWords(const RecordBuffer &values) const;
    // Writes the row that holds `values` at `out`, which has room for mostWords(values), and
    // returns how many words it takes; the words after it may have been written too.
    std::size_t encode(const RecordBuffer &values, std::uint64_t *out) const;
    // The columns of `into` (shaped for this layout) flagged RecordBuffer::Unread take the
    // row's values; the others keep their own.
    void decodeUnread(const std::uint64_t *row, RecordBuffer &into) const;
    // Writes the values of the number `columns` over the stored row where each of them keeps
    // its word before and after, so that the row keeps its length; returns false, with the
    // row untouched, where one does not (or is a text). `columns` must hold every column that
    // differs bit for bit: the row then is what encode would write.
    bool rewriteNumbers(std::uint64_t *row, const RecordBuffer &values, const std::vector<int> &columns) const;
    // The columns whose value or null flag differ between the stored row and `values`, found
    // in one pass: in `changed` numbers compare as numbers (0.0 equals -0.0), in `differing`
    // bit for bit (as the file writes them). A column that `values` leave unread differs in
    // nothing.
    void changedColumns(const std::uint64_t *row, const RecordBuffer &values, std::vector<int> &changed,
                        std::vector<int> &differing) const;
    // How many words a stored row takes.
    std::size_t words(const std::uint64_t *row) const;

private:
    // The build targets processors without a bit-count instruction, where std::popcount is a
    // call into the runtime library; reading a number must stay a few instructions.
    static std::size_t bitCount(std::uint64_t x)
    {
        x = x - ((x >> 1) & 0x5555555555555555U);
        x = (x & 0x3333333333333333U) + ((x >> 2) & 0x3333333333333333U);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fU;
        return static_cast<std::size_t>((x * 0x0101010101010101U) >> 56);
    }
    std::size_t keptCount(const std::uint64_t *row) const;
    bool isKept(const std::uint64_t *row, unsigned slot) const
    {
        return ((row[m_nullWords + (slot >> 6)] >> (slot & 63)) & 1) != 0;
    }
    // Where the kept number of `slot` stands in the row.
    std::size_t numberWord(const std::uint64_t *row, unsigned slot) const
    {
        const std::uint64_t *kept = row + m_nullWords;
        const std::uint64_t below = (std::uint64_t{1} << (slot & 63)) - 1;
        std::size_t index = bitCount(kept[slot >> 6] & below);
        for (unsigned w = 0; w < (slot >> 6); ++w)
            index += bitCount(kept[w]);
        return m_numbersStart + index;
    }

    std::vector<int> m_slot;
    std::vector<char> m_isNumber; // per column
    std::vector<int> m_numberColumns;
    std::vector<int> m_textColumns;
    std::size_t m_nullWords = 0;
    std::size_t m_keptWords = 0;
    std::size_t m_textsStart = 0;
    std::size_t m_numbersStart = 0;
    // Where the number columns stand side by side (as in every table of the program, after
    // its texts), their null flags are read in place.
    std::size_t m_firstNumberColumn = 0;
    bool m_numbersAdjacent = true;
};

} // namespace vesk
