#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

struct zip;

namespace vesk::report {

// Read-only access to the entries of a zip archive. Errors are thrown as vesk::Error whose
// text names the archive through the caller's description ("The template ...").
class ZipReader
{
public:
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    std::int64_t entryCount() const;
    std::string entryName(std::int64_t index) const;
    std::optional<std::int64_t> find(const std::string &name) const;
    // The entry's uncompressed content; throws when the entry is missing or damaged.
    std::string read(const std::string &name) const;

    zip *handle() const { return m_zip; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    zip *m_zip = nullptr;
};

} // namespace vesk::report
