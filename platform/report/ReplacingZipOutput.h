#pragma once

#include "platform/files/FileReplacement.h"

#include <QString>

#include <zip.h>

#include <memory>

namespace vesk::report {

// The file a zip archive is written to, as libzip sees it: a source whose writes go through a
// FileReplacement, so that the workbook replaces an existing one only once it is complete and
// on the disk, follows a symbolic link, keeps the file's permissions, and reports a failure in
// the system's words. It must outlive the archive opened on it.
class ReplacingZipOutput
{
public:
    explicit ReplacingZipOutput(const QString &path);
    ReplacingZipOutput(const ReplacingZipOutput &) = delete;
    ReplacingZipOutput &operator=(const ReplacingZipOutput &) = delete;
    ~ReplacingZipOutput();

    // A new, empty archive that is written here when it is closed; nullptr on failure, with
    // the cause in reason().
    zip_t *openArchive();

    // Why the last step failed: the file's own reason where the file failed, libzip's
    // otherwise.
    QString reason(zip_t *archive) const;

private:
    static zip_int64_t callback(void *self, void *data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t failed(int zipError);

    QString m_path;
    std::unique_ptr<FileReplacement> m_file;
    zip_uint64_t m_size = 0; // bytes written so far, the end for seeks from the end
    zip_error_t m_error;
    QString m_openReason;
    QString m_fileReason;
};

} // namespace vesk::report
