/*
 * Adapts a SheetStream to libzip's callback source. libzip sends commands to callback: OPEN
 * restarts the stream, READ pulls bytes through a buffer that SheetStream::fill appends to, and
 * ERROR copies out m_error. An exception from the stream is caught in read so that it never
 * crosses libzip's C code. It is kept in m_failure and reported to libzip as an internal error.
 */
#include "platform/report/ZipStreamSource.h"

#include "platform/report/SheetStream.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace vesk::report {

ZipStreamSource::ZipStreamSource(SheetStream &sheet)
    : m_sheet(sheet)
{
    zip_error_init(&m_error);
}

ZipStreamSource::~ZipStreamSource()
{
    zip_error_fini(&m_error);
}

zip_source_t *ZipStreamSource::makeSource(zip_t *archive)
{
    // this is the callback's user data, so the object must stay alive until libzip has closed the
    // archive.
    return zip_source_function(archive, &ZipStreamSource::callback, this);
}

zip_int64_t ZipStreamSource::read(void *data, zip_uint64_t length)
{
    try {
        // The buffer is filled until it holds length unread bytes or fill reports the end. Bytes
        // already handed out are erased first, so the buffer holds only what is still unread
        // instead of the whole sheet.
        while (m_buffer.size() - m_position < length && !m_finished) {
            if (m_position > 0) {
                m_buffer.erase(0, m_position);
                m_position = 0;
            }
            m_finished = !m_sheet.fill(m_buffer);
        }
    } catch (...) {
        m_failure = std::current_exception();
        // ZIP_ER_INTERNAL makes libzip abandon the write; the caller rethrows m_failure.
        zip_error_set(&m_error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
    // The count is below length only once the stream is finished, and a count of 0 tells libzip
    // the data has ended.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(length), m_buffer.size() - m_position);
    std::memcpy(data, m_buffer.data() + m_position, count);
    m_position += count;
    return static_cast<zip_int64_t>(count);
}

zip_int64_t ZipStreamSource::callback(void *userData, void *data, zip_uint64_t length,
                                      zip_source_cmd_t command)
{
    auto *self = static_cast<ZipStreamSource *>(userData);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // A second OPEN writes the sheet again from its start, with an empty buffer.
        self->m_sheet.restart();
        self->m_buffer.clear();
        self->m_position = 0;
        self->m_finished = false;
        return 0;
    case ZIP_SOURCE_READ:
        return self->read(data, length);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        // Only the modification time is set, because the sheet's size is not known until it has
        // been written.
        stat->mtime = std::time(nullptr);
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->m_error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The bitmap names exactly the commands handled above; any other command goes to the
        // default case.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                              ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace vesk::report
