/*
 * Wraps a read-only libzip handle on the template. The constructor opens the archive and sorts
 * each failure into a missing, not-an-xlsx or unreadable error. Entries are looked up by their raw
 * stored names and read whole into a string. The destructor discards the handle because nothing
 * was changed.
 */
#include "platform/report/ZipReader.h"

#include "platform/report/TemplateErrors.h"

#include <QFileInfo>

#include <zip.h>

namespace vesk::report {

namespace {

QString zipErrorText(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

} // namespace

ZipReader::ZipReader(const QString &path)
    : m_path(path)
{
    // This is checked first so that a missing file gets its own message instead of libzip's open
    // error.
    if (!QFileInfo::exists(path))
        throw templateMissing(path);
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (m_zip == nullptr) {
        // This turns libzip's open code into its error text; zip_error_fini releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString cause = zipErrorText(&error);
        zip_error_fini(&error);
        // These codes mean the file exists but is not a usable zip, so it is reported as not an
        // xlsx. Any other code, such as a permission or read failure, is reported as unreadable.
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_COMPNOTSUPP)
            throw templateNotXlsx(path, cause);
        throw templateUnreadable(path, cause);
    }
}

ZipReader::~ZipReader()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

std::int64_t ZipReader::entryCount() const
{
    return zip_get_num_entries(m_zip, 0);
}

std::string ZipReader::entryName(std::int64_t index) const
{
    // With raw encoding the names come back as stored. An index with no name gives an empty
    // string.
    const char *name = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    return name != nullptr ? std::string(name) : std::string();
}

std::optional<std::int64_t> ZipReader::find(const std::string &name) const
{
    // A negative index means the name is not in the archive.
    const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0)
        return std::nullopt;
    return index;
}

std::string ZipReader::read(const std::string &name) const
{
    const std::optional<std::int64_t> index = find(name);
    if (!index)
        throw templateNotXlsx(m_path, QStringLiteral("the part \"%1\" is missing")
                                          .arg(QString::fromStdString(name)));
    const auto damaged = [&] {
        return templateUnreadable(m_path, QStringLiteral("the part \"%1\" is damaged (%2)")
                                              .arg(QString::fromStdString(name),
                                                   zipErrorText(zip_get_error(m_zip))));
    };
    zip_stat_t stat;
    // The size must be known because the buffer is allocated to it before reading.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(*index), 0, &stat) != 0
        || (stat.valid & ZIP_STAT_SIZE) == 0)
        throw damaged();
    zip_file_t *file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(*index), 0);
    if (file == nullptr)
        throw damaged();
    std::string content(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file, content.data(), stat.size);
    // The file is closed before the check so that a throw does not leave it open.
    zip_fclose(file);
    // A short read, or a read that fails, counts as damage. The read never goes past stat.size
    // because that is the length requested.
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
        throw damaged();
    return content;
}

} // namespace vesk::report
