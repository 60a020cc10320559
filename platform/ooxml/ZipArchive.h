#pragma once

#include "platform/Error.h"
#include "platform/ooxml/ZipEntryReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct zip;

namespace vesk::ooxml {

// Caps on what a zip container may inflate to.
struct ZipLimits
{
    std::uint64_t entryBytes = 256ull << 20; // largest inflated size of one entry
    std::uint64_t totalBytes = 512ull << 20; // largest inflated size of all entries read
};

// What went wrong with a zip container, for the caller to put in its own words.
struct ZipProblem
{
    enum class Kind
    {
        FileUnopenable,  // the file itself cannot be opened
        NotAContainer,   // libzip refused the container; code tells why
        PartMissing,     // no entry of that name
        PartSizeUnknown, // the entry's size cannot be learnt
        PartTooLarge,    // the entry inflates beyond the limits
        PartUnopenable,  // the entry cannot be opened for inflating
        PartDamaged,     // inflating failed, or gave another size than declared
    };

    Kind kind;
    int code = 0;     // libzip's error code, for NotAContainer
    std::string part; // the entry, for the problems of one part
    QString cause;    // libzip's or the system's explanation; may be empty
};

// Turns a problem with the container at path into the error the user is shown.
using ZipErrorWording = std::function<Error(const QString &path, const ZipProblem &problem)>;

// Read-only access to the entries of a zip container, with a cap on what may be inflated so
// that a small hostile file cannot make the program allocate without bound. Errors are thrown
// as vesk::Error in the words the caller gives.
class ZipArchive
{
public:
    // Package part names compare without regard to case; a reader that writes the entries
    // back under the names it looked up asks for exact names.
    enum class NameMatch
    {
        IgnoringCase,
        Exact,
    };

    ZipArchive(const QString &path, ZipErrorWording wording, ZipLimits limits = ZipLimits{},
               NameMatch match = NameMatch::IgnoringCase);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool contains(const std::string &name) const;
    // The inflated content of an entry; throws when the entry is missing, damaged or too big.
    std::string read(const std::string &name);
    // The entry for reading piece by piece; throws when it is missing or too big, and its
    // reader throws when it is damaged.
    ZipEntryReader openEntry(const std::string &name);

    std::int64_t entryCount() const;
    // The entry's name as stored, undecoded.
    std::string entryName(std::int64_t index) const;

    zip *handle() const { return m_zip; }
    const QString &path() const { return m_path; }

private:
    friend class ZipEntryReader;

    std::int64_t locate(const std::string &name) const;
    [[noreturn]] void fail(ZipProblem problem) const;

    QString m_path;
    ZipErrorWording m_wording;
    ZipLimits m_limits;
    NameMatch m_match;
    std::uint64_t m_inflated = 0;
    zip *m_zip = nullptr;
};

} // namespace vesk::ooxml
