#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

struct zip_file;

namespace vesk::ooxml {

class ZipArchive;

// One entry of a ZipArchive inflated piece by piece, so that a large part is never held whole.
// The entry must give exactly the size its header declares; errors are thrown in the words of
// the archive's caller.
class ZipEntryReader
{
public:
    ~ZipEntryReader();
    ZipEntryReader(ZipEntryReader &&other) noexcept;
    ZipEntryReader(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(ZipEntryReader &&) = delete;

    // The inflated size that the entry declares.
    std::uint64_t size() const { return m_size; }
    // Inflates up to capacity bytes into buffer and returns how many; 0 once the whole entry
    // has been read. Throws when the entry is damaged or does not give its declared size.
    std::size_t read(char *buffer, std::size_t capacity);

private:
    friend class ZipArchive;
    ZipEntryReader(const ZipArchive &archive, zip_file *file, std::string name, std::uint64_t size);
    [[noreturn]] void failDamaged(const QString &cause);

    const ZipArchive *m_archive;
    zip_file *m_file;
    std::string m_name;
    std::uint64_t m_size;
    std::uint64_t m_filled = 0;
};

} // namespace vesk::ooxml
