#pragma once

#include "platform/ooxml/ZipEntryReader.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vesk::ooxml {

// Inflates a zip entry on a thread of its own, a few pieces ahead of its reader, so that
// inflating and the work on what was inflated run side by side. The archive must not be used
// otherwise while the entry is read. Errors of the entry reach the reader where it reads.
class ZipEntryPrefetch
{
public:
    explicit ZipEntryPrefetch(ZipEntryReader entry);
    ~ZipEntryPrefetch();
    ZipEntryPrefetch(const ZipEntryPrefetch &) = delete;
    ZipEntryPrefetch &operator=(const ZipEntryPrefetch &) = delete;

    // As ZipEntryReader::read: up to capacity bytes, 0 at the end of the entry.
    std::size_t read(char *buffer, std::size_t capacity);

private:
    void inflate();

    ZipEntryReader m_entry;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_ready; // inflated pieces; an empty one ends the entry
    std::vector<std::string> m_spare; // pieces read through, for inflating into again
    std::exception_ptr m_error;
    bool m_stopping = false;
    std::string m_current; // the piece being read from
    std::size_t m_currentPos = 0;
    bool m_ended = false;
    std::thread m_thread; // last: started once everything it uses exists
};

} // namespace vesk::ooxml
