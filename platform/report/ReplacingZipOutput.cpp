/*
 * Lets libzip write an archive into a FileReplacement. openArchive opens a truncated archive on a
 * function source that calls back into handle(). BEGIN_WRITE makes a new FileReplacement, the
 * write, seek and tell commands go through it, COMMIT_WRITE commits it and ROLLBACK_WRITE discards
 * it. When a file step fails, the file's own reason is kept, and reason() prefers it over libzip's
 * message.
 */
#include "platform/report/ReplacingZipOutput.h"

#include <algorithm>
#include <cerrno>

namespace vesk::report {

ReplacingZipOutput::ReplacingZipOutput(const QString &path)
    : m_path(path)
{
    zip_error_init(&m_error);
}

ReplacingZipOutput::~ReplacingZipOutput()
{
    zip_error_fini(&m_error);
}

zip_t *ReplacingZipOutput::openArchive()
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(&ReplacingZipOutput::callback, this, &error);
    // ZIP_TRUNCATE starts the archive empty. When opening fails, the archive never took the
    // source, so the source is freed here.
    zip_t *archive = source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        // With no archive, libzip's message can be read only from this local error, so it is kept.
        m_openReason = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    return archive;
}

QString ReplacingZipOutput::reason(zip_t *archive) const
{
    if (!m_fileReason.isEmpty())
        return m_fileReason;
    if (!archive)
        return m_openReason;
    return QString::fromUtf8(zip_strerror(archive));
}

zip_int64_t ReplacingZipOutput::callback(void *self, void *data, zip_uint64_t length,
                                         zip_source_cmd_t command)
{
    return static_cast<ReplacingZipOutput *>(self)->handle(data, length, command);
}

zip_int64_t ReplacingZipOutput::failed(int zipError)
{
    // libzip rolls the write back after a failure, which ends the file: keep its reason.
    m_fileReason = m_file->reason();
    zip_error_set(&m_error, zipError, 0);
    return -1;
}

zip_int64_t ReplacingZipOutput::handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT:
        // The archive starts new: there is nothing to read, whatever the file holds now.
        zip_error_set(&m_error, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_REMOVE: // an archive left empty: the old file stays
        // Nothing is read from the old file, so these read-side commands do nothing.
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        m_file = std::make_unique<FileReplacement>(m_path);
        m_size = 0;
        return m_file->open() ? 0 : failed(ZIP_ER_TMPOPEN);
    case ZIP_SOURCE_WRITE:
        if (!m_file->write(static_cast<const char *>(data), static_cast<qint64>(length)))
            return failed(ZIP_ER_WRITE);
        // m_size keeps the largest end written so far. After 100 bytes, a seek to 10 and a 4-byte
        // write, the position is 14 but the end stays at 100.
        m_size = std::max(m_size, static_cast<zip_uint64_t>(m_file->position()));
        return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE: {
        // Offsets counted from the end are taken from m_size.
        const zip_int64_t to = zip_source_seek_compute_offset(
            static_cast<zip_uint64_t>(m_file->position()), m_size, data, length, &m_error);
        if (to < 0)
            return -1;
        return m_file->seek(to) ? 0 : failed(ZIP_ER_SEEK);
    }
    case ZIP_SOURCE_TELL_WRITE:
        return m_file->position();
    case ZIP_SOURCE_COMMIT_WRITE:
        return m_file->commit() ? 0 : failed(ZIP_ER_WRITE);
    case ZIP_SOURCE_ROLLBACK_WRITE:
        m_file.reset(); // removes the temporary file; the old file stays
        return 0;
    default:
        return failed(ZIP_ER_OPNOTSUPP);
    }
}

} // namespace vesk::report
