/*
 * Tests IniFile reading, writing and saving on files in a temporary folder. The fixture writes raw
 * bytes to test.ini and reads saved files back byte for byte, so the expectations fix the exact
 * layout: line endings, blank lines between sections and key order. The cases cover names that
 * match without regard to letter case with the first match winning, keeping untouched lines when
 * rewriting, the cap on value length, failed saves that report the path and the system's reason, a
 * full disk that leaves the old file whole, and the refusal of values that hold a line break.
 */
#include "platform/Error.h"
#include "platform/settings/IniFile.h"
#include "support/FullDisk.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vesk::IniFile;

// Each test gets a fresh QTemporaryDir, which is removed together with the fixture.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // EXPECT is used because gtest's ASSERT macros can only be used in functions that return void.
    QString write(const QByteArray &bytes) const
    {
        const QString name = path(QStringLiteral("test.ini"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return name;
    }

    static QByteArray contents(const QString &name)
    {
        QFile file(name);
        // A marker instead of empty bytes, so an unreadable file can never match an expected empty
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
};

// Neither a nor b exists yet, so save must create both folders. The expected bytes show sections
// and keys in the order they were written, LF endings, and one blank line between sections.
TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedWithItsFolderOnSave)
{
    const QString name = path(QStringLiteral("a/b/new.ini"));
    IniFile ini(name);
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));

    ini.writeString(QStringLiteral("First"), QStringLiteral("one"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("First"), QStringLiteral("two"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("Second"), QStringLiteral("three"), QStringLiteral("3"));
    ini.save();
    EXPECT_EQ(contents(name), QByteArray("[First]\none=1\ntwo=2\n\n[Second]\nthree=3\n"));
}

TEST_F(IniFileTest, NamesMatchWithoutLetterCaseAndTheFirstOccurrenceCounts)
{
    // Saved by an editor that marks UTF-8 with a byte-order mark and ends lines with CR LF.
    const IniFile ini(write("\xEF\xBB\xBF[ File Paths ]\r\n"
                            "; Internal files=commented out\r\n"
                            "  INTERNAL FILES  =  /Data/Mixed Case/  \r\n"
                            "internal files=second\r\n"
                            "novalue\r\n"
                            "empty=\r\n"
                            "[ Styles ]\r\n"
                            "Chosen style=Fusion\r\n"
                            "[file paths]\r\n"
                            "Other=in a repeated section\r\n"));
    const auto read = [&](const char *section, const char *key) {
        return ini.readString(QString::fromLatin1(section), QString::fromLatin1(key),
                              QStringLiteral("<default>"));
    };
    // The padded, upper-case key still matches. Blanks around the value are trimmed while the
    // inner spaces stay. The commented-out line and the later "internal files=second" are both
    // passed over.
    EXPECT_EQ(read("FILE PATHS", "Internal files"), QStringLiteral("/Data/Mixed Case/"));
    // A key with nothing after "=" reads as an empty string, not as the default.
    EXPECT_EQ(read("File Paths", "empty"), QString());
    // A line without "=" does not define a key.
    EXPECT_EQ(read("File Paths", "novalue"), QStringLiteral("<default>"));
    EXPECT_EQ(read("styles", "CHOSEN style"), QStringLiteral("Fusion"));
    // The repeated [file paths] header is not merged with the first one, so its key is not found.
    EXPECT_EQ(read("File Paths", "Other"), QStringLiteral("<default>"));
    // Keys are looked up only within their own section.
    EXPECT_EQ(read("Styles", "Internal files"), QStringLiteral("<default>"));
}

// The expected file keeps the original spelling of the key name and replaces only its value. A new
// key is appended after the last key of its section, ahead of the blank line, and a new section is
// appended at the end after a blank line.
TEST_F(IniFileTest, WritingKeepsEveryLineItDoesNotSet)
{
    const QString name = write("; settings\n"
                               "[Styles]\n"
                               "chosen STYLE=Old\n"
                               "Unknown=kept\n"
                               "\n"
                               "[Extra]\n"
                               "Foreign key = foreign value\n");
    IniFile ini(name);
    ini.writeString(QStringLiteral("STYLES"), QStringLiteral("Chosen style"), QStringLiteral("New"));
    ini.writeString(QStringLiteral("Styles"), QStringLiteral("Added"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("Defaults"), QStringLiteral("DefaultMinimum"),
                    QStringLiteral("1"));
    ini.save();
    EXPECT_EQ(contents(name), QByteArray("; settings\n"
                                         "[Styles]\n"
                                         "chosen STYLE=New\n"
                                         "Unknown=kept\n"
                                         "Added=x\n"
                                         "\n"
                                         "[Extra]\n"
                                         "Foreign key = foreign value\n"
                                         "\n"
                                         "[Defaults]\n"
                                         "DefaultMinimum=1\n"));
}

// Reading back "longer" gives exact, so a value is cut to MaxValueLength characters. The non-Latin
// letters in the unicode value come back unchanged after a save and a reload.
TEST_F(IniFileTest, ValuesAreCutAfter2047CharactersAndKeepTheirLettersAcrossASave)
{
    const QString name = path(QStringLiteral("long.ini"));
    const QString exact(IniFile::MaxValueLength, QLatin1Char('x'));
    const QString longer = exact + QStringLiteral("yz");
    const QString unicode = QStringLiteral("/home/J\u00fcrgen/Donn\u00e9es/\u03a3/");
    {
        // The inner scope ends this instance before a second one reads the file, so the values
        // come from the disk and not from memory.
        IniFile ini(name);
        ini.writeString(QStringLiteral("S"), QStringLiteral("exact"), exact);
        ini.writeString(QStringLiteral("S"), QStringLiteral("longer"), longer);
        ini.writeString(QStringLiteral("S"), QStringLiteral("unicode"), unicode);
        ini.save();
    }
    const IniFile ini(name);
    const QString none;
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("exact"), none), exact);
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("longer"), none), exact);
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("unicode"), none), unicode);
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesTheErrorWithItsPath)
{
    // Tests run as root, so the write is made to fail by things standing in the way rather
    // than by permissions: a regular file where the folder must be, and a folder where the
    // file must be.
    QFile blocker(path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));

    // The blocker case expects no reason suffix, since the message then ends right after the path.
    const struct {
        QString name;
        QString reason; // the system's words, where the system gives a reason
    } cases[] = {
        {path(QStringLiteral("blocker/sub/x.ini")), QString()},
        {path(QStringLiteral("folder.ini")), QStringLiteral(": Filename refers to a directory")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        IniFile ini(c.name);
        ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_EQ(vesk::test::thrownMessage([&] { ini.save(); }),
                  QStringLiteral("Unable to write to ") + c.name + c.reason)
            << "save() did not fail";
    }
}

} // namespace

namespace {

TEST(IniFileSave, AFullDiskFailsTheSaveAndTheOldFileStaysComplete)
{
    // Before, the full disk showed only in the final flush, which went unnoticed: the save
    // reported success and left an empty file.
    const auto result = vesk::test::onSmallDisk([](const QString &folder) {
        const QString name = folder + QStringLiteral("/Vesk.ini");
        // A value large enough that the rewritten file cannot fit once the disk has been filled.
        const QString longValue(3000, QLatin1Char('v'));
        IniFile ini(name);
        ini.writeString(QStringLiteral("File Paths"), QStringLiteral("Internal files"), QStringLiteral("/data/"));
        ini.save();
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return std::string("no old file");
        const QByteArray old = file.readAll();
        file.close();
        if (!vesk::test::fillDisk(folder))
            return std::string("could not fill the disk");
        ini.writeString(QStringLiteral("File Paths"), QStringLiteral("Other"), longValue);
        const QString message = vesk::test::thrownMessage([&] { ini.save(); });
        if (!file.open(QIODevice::ReadOnly))
            return std::string("old file gone");
        // Both checks are folded into one string, so a single EXPECT reports the message and the
        // state of the old file together.
        return std::string(message == QStringLiteral("Unable to write to %1: No space left on device")
                                              .arg(name)
                               ? "reported"
                               : qPrintable(message))
               + (file.readAll() == old ? ", old file kept" : ", old file lost");
    });
    if (!result)
        GTEST_SKIP() << "no private mount namespace with a tmpfs can be set up here";
    EXPECT_EQ(*result, "reported, old file kept");
}

// Both an LF and a lone CR are refused as soon as writeString is called, not at save. The first
// value would otherwise add a [Styles] section line to the file. After each refusal the old value
// still reads back.
TEST(IniFileSave, AValueWithALineBreakIsRefusedAndNothingChanges)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Vesk.ini"));
    IniFile ini(name);
    ini.writeString(QStringLiteral("File Paths"), QStringLiteral("Export"), QStringLiteral("/old/"));
    for (const QString &value : {QStringLiteral("/tmp/a\n[Styles]\nChosen style=X/"),
                                 QStringLiteral("/tmp/a\rb/")}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(vesk::test::thrownMessage([&] {
                      ini.writeString(QStringLiteral("File Paths"), QStringLiteral("Export"), value);
                  }),
                  QStringLiteral("Unable to write to %1: the value of Export holds a line break").arg(name));
        EXPECT_EQ(ini.readString(QStringLiteral("File Paths"), QStringLiteral("Export"), QString()),
                  QStringLiteral("/old/"));
    }
}

} // namespace
