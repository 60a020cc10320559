#include "platform/dataset/BlockSupply.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace vesk {

BlockSupply::BlockSupply(std::size_t ahead, std::size_t keptBytes)
    : m_ahead(ahead)
    , m_keptBlocks(std::max(ahead, keptBytes / BlockBytes))
{
}

BlockSupply::~BlockSupply()
{
    stopWorker();
}

BlockSupply &BlockSupply::shared()
{
    // Never destroyed: a table owned by a static object may free its blocks after the
    // statics of this file are gone. Only the worker stops at exit, so that no thread is
    // left running while the process winds down.
    static BlockSupply *const supply = [] {
        auto *created = new BlockSupply(2, std::size_t{64} << 20);
        // A forked process keeps only the thread that forked. The lock is held across the
        // fork, so that the child's copy of the ready blocks is whole; the child then starts a
        // worker of its own when it needs one.
        pthread_atfork([] { supply->m_mutex.lock(); }, [] { supply->m_mutex.unlock(); },
                       [] { supply->restartInChild(); });
        return created;
    }();
    static const struct Stopper
    {
        ~Stopper() { supply->stopWorker(); }
    } stopper;
    return *supply;
}

std::byte *BlockSupply::take()
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping && m_ahead > 0 && !m_worker.joinable()) {
            try {
                m_worker = std::thread([this] { prepareAhead(); });
            } catch (const std::system_error &) {
                // No thread to spare: every block is then mapped by the caller, as it is
                // once the worker has stopped.
                m_stopping = true;
            }
        }
        m_workerFailed = false;
        if (!m_ready.empty()) {
            std::byte *block = m_ready.back();
            m_ready.pop_back();
            if (m_ready.size() < m_ahead)
                m_wanted.notify_one();
            return block;
        }
        m_wanted.notify_one();
    }
    // Nothing ready (the first block, or the worker fell behind): the caller maps its own,
    // and meets a failure itself.
    return map(BlockBytes);
}

void BlockSupply::give(std::byte *block)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping && m_ready.size() < m_keptBlocks) {
            m_ready.push_back(block);
            return;
        }
    }
    unmap(block, BlockBytes);
}

std::size_t BlockSupply::readyBlocks() const
{
    const std::lock_guard lock(m_mutex);
    return m_ready.size();
}

void BlockSupply::prepareAhead()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wanted.wait(lock, [this] {
            return m_stopping || (!m_workerFailed && m_ready.size() < m_ahead);
        });
        if (m_stopping)
            return;
        lock.unlock();
        std::byte *block = nullptr;
        try {
            block = map(BlockBytes);
        } catch (const std::bad_alloc &) {
            // Left to the next take, on its caller's thread, where a failure can be reported.
        }
        lock.lock();
        if (block == nullptr) {
            m_workerFailed = true;
        } else if (m_ready.size() < m_keptBlocks) {
            m_ready.push_back(block);
        } else {
            // Freed blocks filled the room while this one was mapped: the bound holds.
            lock.unlock();
            unmap(block, BlockBytes);
            lock.lock();
        }
    }
}

void BlockSupply::restartInChild()
{
    // The worker and anything that waited on the condition are not in this process: their
    // traces are dropped, not destroyed or joined.
    new (&m_wanted) std::condition_variable();
    new (&m_worker) std::thread();
    m_workerFailed = false;
    m_mutex.unlock();
}

void BlockSupply::stopWorker()
{
    std::vector<std::byte *> ready;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_wanted.notify_all();
    }
    if (m_worker.joinable())
        m_worker.join();
    {
        const std::lock_guard lock(m_mutex);
        ready.swap(m_ready);
    }
    for (std::byte *block : ready)
        unmap(block, BlockBytes);
}

std::byte *BlockSupply::map(std::size_t bytes)
{
    void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<std::byte *>(mapped);
}

void BlockSupply::unmap(std::byte *data, std::size_t bytes)
{
    munmap(data, bytes);
}

} // namespace vesk
