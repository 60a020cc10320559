#pragma once

#include <cstddef>
#include <cstdint>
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
        if (m_free < words || m_next == nullptr)
            startBlock(words);
        std::uint64_t *row = m_next;
        m_next += words;
        m_free -= words;
        m_used += words;
        return row;
    }

    // The last `words` words of the latest allocation, unused, go back to its block: a row is
    // written where it will stay, in the most room it can need, before its length is known.
    void giveBack(std::size_t words)
    {
        m_next -= words;
        m_free += words;
        m_used -= words;
    }

    // Words handed out so far.
    std::size_t usedWords() const { return m_used; }

    void clear();

private:
    // A block's memory comes from the system with its pages in place; full-size blocks come
    // from the process's supply, which prepares them ahead and takes them back for reuse.
    class Block
    {
    public:
        explicit Block(std::size_t bytes);
        Block(Block &&other) noexcept;
        Block &operator=(Block &&other) noexcept;
        ~Block();

        std::byte *data() const { return m_data; }

    private:
        std::byte *m_data = nullptr;
        std::size_t m_bytes = 0;
    };

    void startBlock(std::size_t words);

    static constexpr std::size_t FirstBlockWords = 512; // a page
    static constexpr std::size_t MaxDoublings = 9;      // up to 2 MB, a full-size block

    std::vector<Block> m_blocks;
    std::uint64_t *m_next = nullptr;
    std::size_t m_free = 0;
    std::size_t m_used = 0;
};

} // namespace vesk
