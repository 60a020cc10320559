#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace vesk {

// Rows of a fixed number of values each, kept in blocks of a fixed number of rows. A growing
// table never moves what it already holds: in one large vector every doubling copied all the
// rows again (a results table of 100,000 samples holds over 100 MB of numbers) and touched
// fresh memory twice over.
template <typename T>
class RowBlocks
{
public:
    explicit RowBlocks(std::size_t width = 0)
        : m_width(width)
    {
    }

    std::size_t rowCount() const { return m_rows; }

    const T *row(std::size_t r) const { return m_blocks[r / RowsPerBlock].get() + (r % RowsPerBlock) * m_width; }
    T *row(std::size_t r) { return m_blocks[r / RowsPerBlock].get() + (r % RowsPerBlock) * m_width; }

    // Adds a row holding the `width` values from `first` on.
    template <typename Iterator>
    void appendRow(Iterator first)
    {
        if (m_rows % RowsPerBlock == 0)
            m_blocks.push_back(newBlock());
        std::copy_n(first, m_width, row(m_rows));
        ++m_rows;
    }

    void clear()
    {
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_rows = 0;
    }

private:
    static constexpr std::size_t RowsPerBlock = 256;

    std::unique_ptr<T[]> newBlock() const
    {
        // Every row is written as it is added: plain values need no clearing first.
        if constexpr (std::is_trivially_default_constructible_v<T>)
            return std::make_unique_for_overwrite<T[]>(RowsPerBlock * m_width);
        else
            return std::make_unique<T[]>(RowsPerBlock * m_width);
    }

    std::size_t m_width;
    std::size_t m_rows = 0;
    std::vector<std::unique_ptr<T[]>> m_blocks;
};

} // namespace vesk
