/*
 * Tests FileReplacement, which writes a file's new content apart from it and replaces the file
 * only when commit succeeds. The save helper runs open, write and commit and returns reason() from
 * the first step that fails. The fixture's temporary folder, listed with hidden entries, shows
 * whether any temporary file is left beside the target. The cases cover an abandoned replacement,
 * two overlapping saves, a symbolic link, a missing folder, a file size limit and a full disk.
 */
#include "platform/files/FileReplacement.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace vesk {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A marker instead of an empty array makes an unreadable file fail the comparisons visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Saves bytes through a FileReplacement; the reason when it fails, an empty text otherwise.
QString save(const QString &path, const QByteArray &bytes)
{
    FileReplacement file(path);
    // Short-circuiting stops at the first failing step, so reason() belongs to that step.
    if (!file.open() || !file.write(bytes.constData(), bytes.size()) || !file.commit())
        return file.reason();
    return {};
}

class FileReplacementTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList entries() const
    {
        // Hidden entries are listed too, so a temporary file whose name begins with a dot would
        // show.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QTemporaryDir m_dir;
};

TEST_F(FileReplacementTest, ReplacesTheWholeFileOnlyAtTheCommitAndLeavesNothingBeside)
{
    writeAll(path(QStringLiteral("f")), "old content that is longer");
    {
        // A replacement destroyed without a commit must leave the old content. The shorter "new"
        // must then replace the longer text entirely, leaving no tail.
        FileReplacement abandoned(path(QStringLiteral("f")));
        ASSERT_TRUE(abandoned.open());
        ASSERT_TRUE(abandoned.write("x", 1));
    }
    EXPECT_EQ(readAll(path(QStringLiteral("f"))), "old content that is longer");
    EXPECT_EQ(save(path(QStringLiteral("f")), "new"), QString());
    EXPECT_EQ(readAll(path(QStringLiteral("f"))), "new");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("f")});
}

TEST_F(FileReplacementTest, TwoSavesOfOneFileEachWriteTheirOwnTemporaryFile)
{
    // With one fixed temporary name the second save would cut the first one's file short
    // under it, and the first would then report success for a file it did not write.
    FileReplacement first(path(QStringLiteral("f")));
    FileReplacement second(path(QStringLiteral("f")));
    // Both replacements are open at once on the same path; each commit must install its own
    // content.
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(first.write("first save", 10));
    ASSERT_TRUE(second.write("second", 6));
    EXPECT_TRUE(first.commit()) << first.reason().toStdString();
    EXPECT_EQ(readAll(path(QStringLiteral("f"))), "first save");
    EXPECT_TRUE(second.commit()) << second.reason().toStdString();
    EXPECT_EQ(readAll(path(QStringLiteral("f"))), "second");
}

TEST_F(FileReplacementTest, ASymbolicLinkStaysAndItsTargetIsReplacedWithItsPermissions)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
    const QString target = path(QStringLiteral("real/data.xml"));
    const QString link = path(QStringLiteral("data.xml"));
    writeAll(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    // Not what a new file gets (0644 under the usual umask).
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    const QFileDevice::Permissions permissions = QFile::permissions(target);

    EXPECT_EQ(save(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(QFile::permissions(target), permissions);
}

TEST_F(FileReplacementTest, AFailedWriteGivesTheSystemsReasonAndLeavesTheOldFile)
{
    const QString missing = path(QStringLiteral("no folder/f"));
    // A folder that does not exist makes the save fail, with the system's text for ENOENT.
    EXPECT_EQ(save(missing, "x"), test::systemReason(ENOENT));

    // A size limit for the files of the process: the write past it fails with EFBIG.
    writeAll(path(QStringLiteral("f")), "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ is ignored so that exceeding the limit makes the write fail with EFBIG instead of
    // ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 8192 bytes exceed the 4096-byte limit.
    const QString reason = save(path(QStringLiteral("f")), QByteArray(8192, 'n'));
    // The limit and the signal handler are restored before any check, so later tests run
    // unrestricted.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(reason, test::systemReason(EFBIG));
    EXPECT_EQ(readAll(path(QStringLiteral("f"))), "old");
    // The failed save must leave the old content and no temporary file.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("f")});
}

TEST(FileReplacementOnAFullDisk, TheWriteFailsWithTheSystemsReasonAndTheOldFileStaysComplete)
{
    // The lambda runs in a folder on a small disk. It saves 1000 bytes, fills the disk, then tries
    // 64 KiB and reports both the reason and whether the old file survived, in one string.
    const auto result = test::onSmallDisk([](const QString &folder) {
        const QString file = folder + QStringLiteral("/f");
        const QByteArray old(1000, 'o');
        if (!save(file, old).isEmpty() || !test::fillDisk(folder))
            return std::string("could not prepare the disk");
        const QString reason = save(file, QByteArray(64 * 1024, 'n'));
        return (reason == test::systemReason(ENOSPC) ? std::string("the disk's reason")
                                                     : reason.toStdString())
               + (readAll(file) == old ? " / old file complete" : " / old file damaged");
    });
    // An empty result means no such disk could be set up, so the test is skipped instead of
    // failed.
    if (!result)
        GTEST_SKIP() << "no private mount namespace with a tmpfs can be set up here";
    EXPECT_EQ(*result, "the disk's reason / old file complete");
}

} // namespace
} // namespace vesk
