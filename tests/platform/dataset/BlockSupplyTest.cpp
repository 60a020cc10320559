#include "platform/dataset/BlockSupply.h"
#include "platform/dataset/RecordStore.h"
#include "platform/dataset/RowBlocks.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace vesk {
namespace {

constexpr std::size_t Block = BlockSupply::BlockBytes;

void fill(std::byte *block, int mark)
{
    std::memset(block, mark, Block);
}

bool holds(const std::byte *block, int mark)
{
    return std::all_of(block, block + Block, [mark](std::byte b) { return b == static_cast<std::byte>(mark); });
}

// Whether the worker has made `blocks` ready; it is given ample time on a busy machine.
bool readyWithin(const BlockSupply &supply, std::size_t blocks)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (supply.readyBlocks() < blocks && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return supply.readyBlocks() >= blocks;
}

TEST(BlockSupplyTest, BlocksAreWritableDistinctAndFreedOnesComeBackUpToTheBound)
{
    // Nothing prepared ahead, so that only freed blocks are kept: four of them.
    BlockSupply supply(0, 4 * Block);
    std::vector<std::byte *> taken;
    for (int i = 0; i < 6; ++i) {
        taken.push_back(supply.take());
        fill(taken.back(), i + 1);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(holds(taken[static_cast<std::size_t>(i)], i + 1)) << "block " << i << " overlaps another";

    for (std::byte *block : taken)
        supply.give(block);
    EXPECT_EQ(supply.readyBlocks(), 4U);

    // The kept blocks are handed out again, still usable; the next one is fresh.
    const std::set<std::byte *> given(taken.begin(), taken.end());
    for (int i = 0; i < 4; ++i) {
        std::byte *again = supply.take();
        EXPECT_EQ(given.count(again), 1U);
        fill(again, 0x5a);
        supply.give(again);
        EXPECT_EQ(supply.take(), again);
    }
    EXPECT_EQ(supply.readyBlocks(), 0U);
}

TEST(BlockSupplyTest, PreparesBlocksAheadOfTheCaller)
{
    BlockSupply supply(2, 0);
    std::byte *first = supply.take();
    ASSERT_TRUE(readyWithin(supply, 2));

    std::byte *second = supply.take();
    EXPECT_NE(second, first);
    fill(first, 1);
    fill(second, 2);
    EXPECT_TRUE(holds(first, 1));
    // Freed beyond what it keeps ahead, a block goes back to the system.
    supply.give(first);
    supply.give(second);
    EXPECT_LE(supply.readyBlocks(), 2U);
}

// A process forked from one whose worker runs has a worker of its own, and its blocks.
TEST(BlockSupplyTest, AForkedProcessPreparesItsOwnBlocks)
{
    BlockSupply &supply = BlockSupply::shared();
    std::byte *parents = supply.take();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::byte *> taken;
        for (int i = 0; i < 4; ++i) {
            taken.push_back(supply.take());
            fill(taken.back(), i);
        }
        const bool prepared = readyWithin(supply, 2);
        for (std::byte *block : taken)
            supply.give(block);
        _exit(prepared ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    supply.give(parents);
}

TEST(BlockSupplyTest, MemoryTheSystemCannotGiveIsBadAlloc)
{
    EXPECT_THROW(BlockSupply::map(std::size_t{1} << 62), std::bad_alloc);
}

// Tables filled, checked and emptied on several threads at once share the process's blocks.
TEST(BlockSupplyTest, ManyTablesAtOnceNeverShareABlock)
{
    constexpr int Tables = 6;
    constexpr std::size_t RowWords = 1000;
    constexpr std::size_t Rows = 3 * Block / (RowWords * sizeof(std::uint64_t)); // past the small blocks
    std::vector<int> failures(Tables, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Tables; ++t) {
        threads.emplace_back([t, &failures] {
            RowBlocks blocks;
            for (int round = 0; round < 4; ++round) {
                const auto mark = static_cast<std::uint64_t>(t * 100 + round);
                std::vector<std::uint64_t *> rows;
                for (std::size_t r = 0; r < Rows; ++r) {
                    rows.push_back(blocks.allocate(RowWords));
                    std::fill_n(rows.back(), RowWords, mark * 1000003 + r);
                }
                for (std::size_t r = 0; r < Rows; ++r) {
                    if (!std::all_of(rows[r], rows[r] + RowWords, [&](std::uint64_t w) { return w == mark * 1000003 + r; }))
                        ++failures[static_cast<std::size_t>(t)];
                }
                blocks.clear();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(Tables, 0));
}

// A block handed out again holds what it held before: the rows of a large table written over
// such memory must read back whole, zeros, nulls and empty texts included.
TEST(BlockSupplyTest, RowsWrittenOverReusedMemoryReadBackWhole)
{
    BlockSupply &supply = BlockSupply::shared();
    std::vector<std::byte *> dirty;
    for (int i = 0; i < 4; ++i) {
        dirty.push_back(supply.take());
        fill(dirty.back(), 0xa5);
    }
    for (std::byte *block : dirty)
        supply.give(block);

    RecordStore store({ColumnDef::number(QStringLiteral("A")), ColumnDef::text(QStringLiteral("NAME"), 10),
                       ColumnDef::number(QStringLiteral("B")), ColumnDef::number(QStringLiteral("C"))});
    const auto name = [](int row) { return row % 3 == 0 ? QString() : QStringLiteral("S%1").arg(row); };
    constexpr int Rows = 200000; // past the small blocks, into the reused ones
    RecordBuffer values;
    for (int row = 0; row < Rows; ++row) {
        store.clearBuffer(values);
        values.numbers = {row % 2 == 0 ? 0.0 : row * 0.5, static_cast<double>(row), -0.0};
        values.texts = {name(row)};
        values.nulls = {0, 0, static_cast<std::uint8_t>(row % 5 == 0), 0};
        store.insert(values);
    }
    int wrong = 0;
    for (int row = 0; row < Rows; ++row) {
        const bool ok = store.number(row, 0) == (row % 2 == 0 ? 0.0 : row * 0.5) && store.text(row, 1) == name(row)
                        && store.isNull(row, 2) == (row % 5 == 0) && (row % 5 == 0 || store.number(row, 2) == row)
                        && !store.isNull(row, 3) && std::signbit(store.number(row, 3));
        wrong += ok ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace vesk
