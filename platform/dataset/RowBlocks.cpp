#include "platform/dataset/RowBlocks.h"

#include "platform/dataset/BlockSupply.h"

#include <algorithm>
#include <utility>

namespace vesk {

RowBlocks::Block::Block(std::size_t bytes)
    : m_data(bytes == BlockSupply::BlockBytes ? BlockSupply::shared().take() : BlockSupply::map(bytes))
    , m_bytes(bytes)
{
}

RowBlocks::Block::Block(Block &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
{
}

RowBlocks::Block &RowBlocks::Block::operator=(Block &&other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

RowBlocks::Block::~Block()
{
    if (m_data == nullptr)
        return;
    if (m_bytes == BlockSupply::BlockBytes)
        BlockSupply::shared().give(m_data);
    else
        BlockSupply::unmap(m_data, m_bytes);
}

void RowBlocks::startBlock(std::size_t words)
{
    // Blocks grow with the table up to a size that a large table frees quickly; a small table
    // stays small.
    static_assert((FirstBlockWords << MaxDoublings) * sizeof(std::uint64_t) == BlockSupply::BlockBytes,
                  "a large table's blocks are the supply's full-size blocks");
    const std::size_t doublings = std::min<std::size_t>(m_blocks.size(), MaxDoublings);
    const std::size_t size = std::max(words, FirstBlockWords << doublings);
    // Bytes, not words: a row holds words and, after them, the units of its texts.
    m_blocks.emplace_back(size * sizeof(std::uint64_t));
    m_next = reinterpret_cast<std::uint64_t *>(m_blocks.back().data());
    m_free = size;
}

void RowBlocks::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_next = nullptr;
    m_free = 0;
    m_used = 0;
}

} // namespace vesk
