#pragma once

#include <QSaveFile>
#include <QString>

namespace vesk {

// Replaces a file as a whole. The new content goes to a uniquely named temporary file beside
// the target and is renamed over it only once all of it has reached the disk, so a failed or
// abandoned save leaves the old file complete, and two saves of one file never share a
// temporary. A symbolic link is followed: its target is replaced and the link stays. An
// existing file keeps its permissions.
//
// Every step returns false on failure; reason() then gives the system's own words for it
// ("No space left on device"), for the caller to put into its message. Writes go straight to
// the file, so a full disk shows at the write that meets it; callers buffer as they see fit.
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    // Without a successful commit() the temporary file is removed and the old file stays.
    ~FileReplacement() = default;

    bool open();
    bool write(const char *data, qint64 size);
    // Positions within what has been written; the zip writer goes back to fill in headers.
    bool seek(qint64 position);
    qint64 position() const { return m_file.pos(); }
    // Flushes and syncs the data to the disk and only then puts the file in place.
    bool commit();

    const QString &reason() const { return m_reason; }

private:
    bool failed(const QString &reason);

    QSaveFile m_file;
    QString m_reason;
};

} // namespace vesk
