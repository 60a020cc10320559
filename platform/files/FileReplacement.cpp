#include "platform/files/FileReplacement.h"

#include <cerrno>
#include <unistd.h>

namespace vesk {

FileReplacement::FileReplacement(const QString &path)
    : m_file(path)
{
}

bool FileReplacement::failed(const QString &reason)
{
    m_reason = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    return false;
}

bool FileReplacement::open()
{
    // Unbuffered: a write that does not reach the file fails at once with the system's
    // reason, instead of in a final flush whose failure commit() may not report.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(m_file.errorString());
    return true;
}

bool FileReplacement::write(const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = m_file.write(data, size);
        if (written <= 0)
            return failed(m_file.errorString());
        data += written;
        size -= written;
    }
    return true;
}

bool FileReplacement::seek(qint64 position)
{
    if (!m_file.seek(position))
        return failed(m_file.errorString());
    return true;
}

bool FileReplacement::commit()
{
    if (!m_file.flush())
        return failed(m_file.errorString());
    // QSaveFile ignores a failed sync, and a file system may only report the lack of space
    // there: sync ourselves so that success means the data is on the disk.
    if (::fsync(m_file.handle()) != 0)
        return failed(qt_error_string(errno));
    if (!m_file.commit())
        return failed(m_file.errorString());
    return true;
}

} // namespace vesk
