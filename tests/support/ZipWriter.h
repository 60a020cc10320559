#pragma once

// Writes small zip containers for the tests of the readers of zip packages.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace vesk::test {

using ZipEntries = std::vector<std::pair<std::string, QByteArray>>;

// Writes a zip container with the given entries (deflated) to path.
inline void writeZip(const QString &path, const ZipEntries &entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto &[name, content] : entries) {
        zip_source_t *source = zip_source_buffer(archive, content.constData(),
                                                 static_cast<zip_uint64_t>(content.size()), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace vesk::test
