#include "platform/workbook/ZipArchive.h"

#include "platform/Error.h"

#include <QFile>

#include <algorithm>

#include <zip.h>

namespace vesk::workbook {

ZipArchive::ZipArchive(const QString &path, ZipLimits limits)
    : m_path(path)
    , m_limits(limits)
{
    // Asked first, so that libzip's own "no such file", which it also gives for some damaged
    // containers, is not taken for a missing file.
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the file cannot be opened"));
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip == nullptr) {
        if (code == ZIP_ER_NOZIP)
            fail(QStringLiteral("the file is not a workbook (no zip container)"));
        if (code == ZIP_ER_NOENT)
            fail(QStringLiteral("the zip container is damaged"));
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(QStringLiteral("the zip container is damaged (") + text + QLatin1Char(')'));
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

namespace {

// libzip finds an exact name through its hash table but compares every entry when case is
// ignored: the exact name is tried first, so that a file of many parts stays fast.
zip_int64_t locate(zip *archive, const std::string &name)
{
    const zip_int64_t exact = zip_name_locate(archive, name.c_str(), 0);
    return exact >= 0 ? exact : zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
}

} // namespace

bool ZipArchive::contains(const std::string &name) const
{
    return locate(m_zip, name) >= 0;
}

std::string ZipArchive::read(const std::string &name)
{
    const QString part = QString::fromStdString(name);
    const zip_int64_t index = locate(m_zip, name);
    if (index < 0)
        fail(QStringLiteral("the part ") + part + QStringLiteral(" is missing"));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0
        || (stat.valid & ZIP_STAT_SIZE) == 0)
        fail(QStringLiteral("the part ") + part + QStringLiteral(" is damaged"));
    const std::uint64_t allowed = std::min(m_limits.entryBytes, m_limits.totalBytes - m_inflated);
    if (stat.size > allowed)
        fail(QStringLiteral("the part ") + part
             + QStringLiteral(" inflates to more than the reader allows"));

    zip_file_t *file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        fail(QStringLiteral("the part ") + part + QStringLiteral(" cannot be read (")
             + QString::fromUtf8(zip_strerror(m_zip)) + QLatin1Char(')'));
    // The declared size is trusted only as far as the cap: reading one byte more than it
    // tells a lying header from a true one without inflating the rest.
    std::string content(static_cast<std::size_t>(stat.size) + 1, '\0');
    std::uint64_t filled = 0;
    while (filled < content.size()) {
        const zip_int64_t got = zip_fread(file, content.data() + filled, content.size() - filled);
        if (got < 0) {
            const QString text = QString::fromUtf8(zip_file_strerror(file));
            zip_fclose(file);
            fail(QStringLiteral("the part ") + part + QStringLiteral(" is damaged (") + text
                 + QLatin1Char(')'));
        }
        if (got == 0)
            break;
        filled += static_cast<std::uint64_t>(got);
    }
    zip_fclose(file);
    if (filled != stat.size)
        fail(QStringLiteral("the part ") + part + QStringLiteral(" is damaged (wrong size)"));
    content.resize(static_cast<std::size_t>(filled));
    m_inflated += filled;
    return content;
}

void ZipArchive::fail(const QString &what) const
{
    throw Error(m_path + QStringLiteral(": ") + what);
}

} // namespace vesk::workbook
