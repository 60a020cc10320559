#include "platform/ooxml/ZipArchive.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <zip.h>

namespace vesk::ooxml {

using Kind = ZipProblem::Kind;

ZipArchive::ZipArchive(const QString &path, ZipErrorWording wording, ZipLimits limits,
                       NameMatch match)
    : m_path(path)
    , m_wording(std::move(wording))
    , m_limits(limits)
    , m_match(match)
{
    // Asked first, so that libzip's own "no such file", which it also gives for some damaged
    // containers, is not taken for a missing file.
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        fail({Kind::FileUnopenable, 0, {}, file.errorString()});
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail({Kind::NotAContainer, code, {}, text});
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

// libzip finds an exact name through its hash table but compares every entry when case is
// ignored: the exact name is tried first, so that a file of many parts stays fast.
std::int64_t ZipArchive::locate(const std::string &name) const
{
    const zip_int64_t exact = zip_name_locate(m_zip, name.c_str(), 0);
    if (exact >= 0 || m_match == NameMatch::Exact)
        return exact;
    return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
}

bool ZipArchive::contains(const std::string &name) const
{
    return locate(name) >= 0;
}

std::string ZipArchive::read(const std::string &name)
{
    ZipEntryReader entry = openEntry(name);
    std::string content(static_cast<std::size_t>(entry.size()), '\0');
    std::size_t filled = 0;
    // One read beyond the declared size shows whether the entry holds more than it says.
    char beyond = 0;
    while (filled < content.size()) {
        const std::size_t got = entry.read(content.data() + filled, content.size() - filled);
        filled += got;
        if (got == 0)
            break;
    }
    entry.read(&beyond, 1);
    return content;
}

ZipEntryReader ZipArchive::openEntry(const std::string &name)
{
    const zip_int64_t index = locate(name);
    if (index < 0)
        fail({Kind::PartMissing, 0, name, {}});
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0
        || (stat.valid & ZIP_STAT_SIZE) == 0)
        fail({Kind::PartSizeUnknown, 0, name, QString::fromUtf8(zip_strerror(m_zip))});
    const std::uint64_t allowed = std::min(m_limits.entryBytes, m_limits.totalBytes - m_inflated);
    if (stat.size > allowed)
        fail({Kind::PartTooLarge, 0, name, {}});

    zip_file_t *file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        fail({Kind::PartUnopenable, 0, name, QString::fromUtf8(zip_strerror(m_zip))});
    // Counted when opened: a reader fails rather than give more than the declared size.
    m_inflated += stat.size;
    return ZipEntryReader(*this, file, name, stat.size);
}

std::int64_t ZipArchive::entryCount() const
{
    return zip_get_num_entries(m_zip, 0);
}

std::string ZipArchive::entryName(std::int64_t index) const
{
    const char *name = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    return name != nullptr ? std::string(name) : std::string();
}

void ZipArchive::fail(ZipProblem problem) const
{
    throw m_wording(m_path, problem);
}

} // namespace vesk::ooxml
