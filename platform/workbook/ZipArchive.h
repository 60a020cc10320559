#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

struct zip;

namespace vesk::workbook {

// Caps on what a zip container may inflate to.
struct ZipLimits
{
    std::uint64_t entryBytes = 256ull << 20; // largest inflated size of one entry
    std::uint64_t totalBytes = 512ull << 20; // largest inflated size of all entries read
};

// Read-only access to the entries of a zip container, with a cap on what may be inflated so
// that a small hostile file cannot make the program allocate without bound. Errors are thrown
// as vesk::Error and name the file.
class ZipArchive
{
public:
    explicit ZipArchive(const QString &path, ZipLimits limits = ZipLimits{});
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Entry names compare without regard to case, as package part names do.
    bool contains(const std::string &name) const;
    // The inflated content of an entry; throws when the entry is missing, damaged or too big.
    std::string read(const std::string &name);

private:
    [[noreturn]] void fail(const QString &what) const;

    QString m_path;
    ZipLimits m_limits;
    std::uint64_t m_inflated = 0;
    zip *m_zip = nullptr;
};

} // namespace vesk::workbook
