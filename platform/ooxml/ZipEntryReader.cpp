/*
 * Inflates one entry through libzip and holds the archive only to report failures in its caller's
 * words. Each read counts the bytes given so far against the size in the header, and throws once
 * the entry gives more than that or ends with fewer.
 */
#include "platform/ooxml/ZipEntryReader.h"

#include "platform/ooxml/ZipArchive.h"

#include <algorithm>
#include <utility>

#include <zip.h>

namespace vesk::ooxml {

ZipEntryReader::ZipEntryReader(const ZipArchive &archive, zip_file *file, std::string name,
                               std::uint64_t size)
    : m_archive(&archive)
    , m_file(file)
    , m_name(std::move(name))
    , m_size(size)
{
}

ZipEntryReader::~ZipEntryReader()
{
    if (m_file != nullptr)
        zip_fclose(m_file);
}

// The moved-from reader is left with no file, so only one destructor closes it.
ZipEntryReader::ZipEntryReader(ZipEntryReader &&other) noexcept
    : m_archive(other.m_archive)
    , m_file(std::exchange(other.m_file, nullptr))
    , m_name(std::move(other.m_name))
    , m_size(other.m_size)
    , m_filled(other.m_filled)
{
}

std::size_t ZipEntryReader::read(char *buffer, std::size_t capacity)
{
    // The declared size is trusted only as far as the cap: one byte asked beyond it tells a
    // lying header from a true one without inflating the rest.
    const std::uint64_t wanted = std::min<std::uint64_t>(capacity, m_size - m_filled + 1);
    std::uint64_t got = 0;
    bool atEnd = false;
    // With m_size 10 and m_filled 10, wanted is 1: a zero read means a true end, while one byte
    // means the header understated the size.
    while (got < wanted) {
        const zip_int64_t piece = zip_fread(m_file, buffer + got, wanted - got);
        if (piece < 0)
            failDamaged(QString::fromUtf8(zip_file_strerror(m_file)));
        // A zero read ends the entry; shorter reads from libzip are repeated until wanted is met.
        if (piece == 0) {
            atEnd = true;
            break;
        }
        got += static_cast<std::uint64_t>(piece);
    }
    m_filled += got;
    // A size of 10 with a stream that ends at 8 throws "wrong size", and so does a stream that
    // runs to 11.
    if (m_filled > m_size || (atEnd && m_filled != m_size))
        failDamaged(QStringLiteral("wrong size"));
    return static_cast<std::size_t>(got);
}

void ZipEntryReader::failDamaged(const QString &cause)
{
    m_archive->fail({ZipProblem::Kind::PartDamaged, 0, m_name, cause});
}

} // namespace vesk::ooxml
