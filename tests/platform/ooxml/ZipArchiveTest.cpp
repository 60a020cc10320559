#include "platform/Error.h"
#include "platform/ooxml/ZipArchive.h"
#include "platform/ooxml/ZipEntryPrefetch.h"
#include "support/ZipWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace vesk::ooxml::test {
namespace {

QByteArray le32(std::uint32_t value)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// Names the kind of problem, so that a test can tell which one it met.
Error kindWording(const QString &path, const ZipProblem &problem)
{
    static const char *const names[] = {"file unopenable", "not a container", "part missing",
                                        "part size unknown", "part too large", "part unopenable",
                                        "part damaged"};
    return Error(path + QStringLiteral(": ")
                 + QString::fromUtf8(names[static_cast<int>(problem.kind)]));
}

// A zip entry's declared size is what the cap is checked against; an entry that inflates to
// more than it declares is damaged, and is caught without inflating the rest.
TEST(ZipArchive, CapsWhatIsInflated)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.zip"));
    vesk::test::writeZip(path, {{"small", QByteArray(1000, 'a')}, {"large", QByteArray(5000, 'b')}});

    ZipArchive archive(path, kindWording, ZipLimits{4000, 4500});
    EXPECT_EQ(archive.read("small").size(), 1000u);
    EXPECT_THROW(archive.read("large"), Error); // above the cap of one entry
    EXPECT_EQ(archive.read("small").size(), 1000u);
    EXPECT_EQ(archive.read("small").size(), 1000u);
    EXPECT_EQ(archive.read("SMALL").size(), 1000u);
    EXPECT_THROW(archive.read("small"), Error); // above the cap of the whole file

    // Declare fewer, then more bytes than the entry of 5000 holds, in both the local and the
    // central header: whole or piece by piece, the entry reads as damaged.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const int central = static_cast<int>(written.indexOf("PK\x01\x02"));
    const int secondCentral = static_cast<int>(written.indexOf("PK\x01\x02", central + 4));
    ASSERT_GT(secondCentral, 0);
    const int local = static_cast<int>(written.indexOf("PK\x03\x04", 4));
    for (const std::uint32_t declared : {10u, 6000u}) {
        SCOPED_TRACE(declared);
        QByteArray bytes = written;
        bytes.replace(local + 22, 4, le32(declared));
        bytes.replace(secondCentral + 24, 4, le32(declared));
        const QString lying = folder.filePath(QStringLiteral("lying%1.zip").arg(declared));
        QFile lyingFile(lying);
        ASSERT_TRUE(lyingFile.open(QIODevice::WriteOnly));
        ASSERT_EQ(lyingFile.write(bytes), bytes.size());
        lyingFile.close();
        ZipArchive lyingArchive(lying, kindWording);
        const auto expectDamaged = [](const std::function<void()> &read) {
            try {
                read();
                ADD_FAILURE() << "a lying size was accepted";
            } catch (const Error &error) {
                EXPECT_TRUE(error.message().contains(QStringLiteral("damaged"))) << error.what();
            }
        };
        expectDamaged([&] { lyingArchive.read("large"); });
        expectDamaged([&] {
            ZipEntryReader entry = lyingArchive.openEntry("large");
            char piece[7];
            while (entry.read(piece, sizeof piece) > 0) {
            }
        });
        expectDamaged([&] { // inflated ahead on a thread of its own
            ZipEntryPrefetch entry(lyingArchive.openEntry("large"));
            char piece[7];
            while (entry.read(piece, sizeof piece) > 0) {
            }
        });
    }
}

} // namespace
} // namespace vesk::ooxml::test
