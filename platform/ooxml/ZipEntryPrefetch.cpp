/*
 * Inflates the entry on a worker thread that stays up to four one-megabyte pieces ahead, while
 * read() on the caller's thread copies those pieces out in order. Both threads share the ready
 * queue, the spare pieces, the stored error and the stop flag under one mutex. One condition
 * variable wakes either side on any change. Pieces that have been read through return as spares,
 * so their storage is reused. An empty piece marks the end, and an exception on the worker is kept
 * and rethrown by read().
 */
#include "platform/ooxml/ZipEntryPrefetch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vesk::ooxml {

namespace {

// Pieces large enough that handing them over costs nothing next to inflating them, and few
// enough that what waits stays small.
constexpr std::size_t kPieceBytes = 1 << 20;
constexpr std::size_t kPiecesAhead = 4;

} // namespace

ZipEntryPrefetch::ZipEntryPrefetch(ZipEntryReader entry)
    : m_entry(std::move(entry))
    , m_thread([this] { inflate(); })
{
}

ZipEntryPrefetch::~ZipEntryPrefetch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The notify wakes a worker that is waiting for room, so join() does not block.
    m_changed.notify_all();
    m_thread.join();
}

void ZipEntryPrefetch::inflate()
{
    try {
        for (;;) {
            std::string piece;
            {
                std::unique_lock lock(m_mutex);
                // The worker waits while four pieces are ready, which bounds what is held ahead of
                // the reader.
                m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < kPiecesAhead; });
                if (m_stopping)
                    return;
                if (!m_spare.empty()) {
                    piece = std::move(m_spare.back());
                    m_spare.pop_back();
                }
            }
            // Inflating runs outside the lock, so the reader can take pieces meanwhile; the piece
            // shrinks to what was inflated, and zero bytes means the entry has ended.
            piece.resize(kPieceBytes);
            piece.resize(m_entry.read(piece.data(), piece.size()));
            const bool last = piece.empty();
            {
                const std::lock_guard lock(m_mutex);
                m_ready.push_back(std::move(piece));
            }
            m_changed.notify_all();
            if (last)
                return;
        }
    } catch (...) {
        {
            const std::lock_guard lock(m_mutex);
            m_error = std::current_exception();
        }
        m_changed.notify_all();
    }
}

std::size_t ZipEntryPrefetch::read(char *buffer, std::size_t capacity)
{
    std::size_t filled = 0;
    while (filled < capacity && !m_ended) {
        if (m_currentPos == m_current.size()) {
            std::unique_lock lock(m_mutex);
            // Pieces inflated before a failure are still handed out; the error is rethrown only
            // once the queue is empty.
            m_changed.wait(lock, [this] { return !m_ready.empty() || m_error; });
            if (m_ready.empty())
                std::rethrow_exception(m_error);
            // The piece that was just finished becomes a spare for the worker to inflate into.
            m_spare.push_back(std::move(m_current));
            m_current = std::move(m_ready.front());
            m_ready.pop_front();
            m_currentPos = 0;
            lock.unlock();
            // Taking a piece makes room the worker may be waiting for, so it is notified after
            // unlocking.
            m_changed.notify_all();
            m_ended = m_current.empty();
            continue;
        }
        const std::size_t count = std::min(capacity - filled, m_current.size() - m_currentPos);
        std::memcpy(buffer + filled, m_current.data() + m_currentPos, count);
        filled += count;
        m_currentPos += count;
    }
    return filled;
}

} // namespace vesk::ooxml
