#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

// Memory for rows of 64-bit words, each row as long as it needs, handed out from large blocks.
// What a block holds never moves: a growing table neither copies its rows again nor touches
// fresh memory twice, and a table of a million rows is a few hundred blocks to free, not
// millions of small objects.
class RowBlocks
{
public:
    // Room for a row of `words` words at the end, for the caller to copy the row's bytes into.
    std::uint64_t *allocate(std::size_t words)
    {
        if (m_blocks.empty() || m_free < words) {
            // Blocks grow with the table up to a size that a large table frees quickly; a
            // small table stays small.
            const std::size_t doublings = std::min<std::size_t>(m_blocks.size(), MaxDoublings);
            const std::size_t size = std::max(words, FirstBlockWords << doublings);
            // Bytes, not words: a row holds words and, after them, the units of its texts.
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size * sizeof(std::uint64_t)));
            m_next = reinterpret_cast<std::uint64_t *>(m_blocks.back().get());
            m_free = size;
        }
        std::uint64_t *row = m_next;
        m_next += words;
        m_free -= words;
        m_used += words;
        return row;
    }

    // Words handed out so far.
    std::size_t usedWords() const { return m_used; }

    void clear()
    {
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_next = nullptr;
        m_free = 0;
        m_used = 0;
    }

private:
    static constexpr std::size_t FirstBlockWords = 512;
    static constexpr std::size_t MaxDoublings = 9; // up to 2 MB

    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::uint64_t *m_next = nullptr;
    std::size_t m_free = 0;
    std::size_t m_used = 0;
};

} // namespace vesk
