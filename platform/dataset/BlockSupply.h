#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace vesk {

// Full-size row blocks for every table of the process. Mapping a block and putting its pages
// in place is kernel work that a large table paid on the thread that filled it, a large part
// of a long calculation: a worker thread prepares the next blocks ahead of need, and blocks
// that a table frees are kept, up to a bound, for the next table that grows, so that emptying
// a table and filling it again does not pay the kernel twice.
//
// The memory of a block handed out holds whatever it held before (zeros when fresh): a row is
// written whole before it is read.
class BlockSupply
{
public:
    static constexpr std::size_t BlockBytes = std::size_t{2} << 20;

    // `ahead`: blocks the worker keeps ready; `keptBytes`: memory of freed blocks kept for
    // reuse (a freed block beyond it goes back to the system). Prepared blocks count in it.
    BlockSupply(std::size_t ahead, std::size_t keptBytes);
    ~BlockSupply();
    BlockSupply(const BlockSupply &) = delete;
    BlockSupply &operator=(const BlockSupply &) = delete;

    // The one that tables use. It lives to the end of the process; its worker stops when
    // static objects are destroyed, after which blocks are mapped and freed directly.
    static BlockSupply &shared();

    // A block of BlockBytes, writable, its pages in place. Throws std::bad_alloc when the
    // system has no memory for it.
    std::byte *take();
    // Back from a table that no longer needs it.
    void give(std::byte *block);

    // Blocks ready to be taken, kept or prepared.
    std::size_t readyBlocks() const;

    // Memory of any size straight from the system, its pages in place: put in place at once
    // rather than faulted in one page at a time as rows arrive. Throws std::bad_alloc.
    static std::byte *map(std::size_t bytes);
    static void unmap(std::byte *data, std::size_t bytes);

private:
    void stopWorker();
    void restartInChild();
    void prepareAhead();

    const std::size_t m_ahead;
    const std::size_t m_keptBlocks;

    mutable std::mutex m_mutex;
    std::condition_variable m_wanted;
    std::vector<std::byte *> m_ready; // guarded by m_mutex, as are the two below
    bool m_stopping = false;
    // The worker gives up on preparing after a failed mapping, until a block is taken again:
    // the caller then maps its own and meets the failure itself.
    bool m_workerFailed = false;
    std::thread m_worker; // started on the first take
};

} // namespace vesk
