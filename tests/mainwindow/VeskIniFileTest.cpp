/*
 * Tests reading and writing the program's settings file: GetIniFile fills a VeskSettings from the
 * file or from defaults under the user's configuration folder, SetIniFile writes it back, and
 * FormatDefaultMinimum gives the text stored for DefaultMinimum. Each fixture test runs with
 * XDG_CONFIG_HOME pointed at a fresh temporary folder, so the file starts absent and lives in a
 * fixed subfolder of it. The tests check the exact bytes of a first write, the round trip of every
 * key, case-insensitive reading that keeps unknown keys and the file's own order, fallbacks for
 * unreadable numbers, and the error raised when the file cannot be written.
 */
#include "TemporaryConfigHome.h"

#include "mainwindow/VeskIniFile.h"
#include "platform/Error.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using vesk::VeskSettings;

// The user's configuration folder is a temporary folder for the length of a test.
class VeskIniFileTest : public ::testing::Test
{
protected:
    // Without a temporary folder the settings would be read from the real configuration folder, so
    // the test stops here.
    void SetUp() override { ASSERT_TRUE(m_config.isValid()); }

    QString settingsFolder() const { return m_config.path() + QStringLiteral("/Wendlor/"); }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("Vesk.ini"); }

    void writeSettingsFile(const QByteArray &bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray settingsFileContents() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // GetIniFile also hands back the chosen style on its own; every read checks that it matches
    // StyleName.
    static VeskSettings read()
    {
        VeskSettings settings;
        QString chosenStyle;
        vesk::GetIniFile(settings, chosenStyle);
        EXPECT_EQ(chosenStyle, settings.StyleName);
        return settings;
    }

    vesk::test::TemporaryConfigHome m_config;
};

TEST_F(VeskIniFileTest, FirstStartGivesTheDefaultsAndTheFirstCloseWritesEveryKey)
{
    VeskSettings settings = read();
    const QString folder = settingsFolder();
    // Every default path is built from the settings folder, which lies under the temporary
    // configuration folder.
    EXPECT_EQ(settings.SettingsFolder, folder);
    EXPECT_EQ(settings.SettingsFile, settingsFile());
    EXPECT_EQ(settings.MineralTablePath, folder + QStringLiteral("Vesk/Data/"));
    EXPECT_EQ(settings.DataSheetPath, folder + QStringLiteral("Vesk/Data/"));
    EXPECT_EQ(settings.InternalFilesPath, folder + QStringLiteral("Vesk/Data/"));
    EXPECT_EQ(settings.TemplatePath, folder + QStringLiteral("Vesk/Templates/"));
    EXPECT_EQ(settings.ExportPath, folder + QStringLiteral("Vesk/Exports/"));
    EXPECT_EQ(settings.StyleName, QStringLiteral("Windows"));
    const QString letters = settings.PositionColStr + settings.RequiredColStr
        + settings.EnteredColStr + settings.ColumnColStr + settings.FactorColStr;
    // Position B, Required C, Entered C, Column D and Factor A, joined in that order.
    EXPECT_EQ(letters, QStringLiteral("BCCDA"));
    EXPECT_EQ(settings.DefaultMinimum, 0.001);

    // The settings folder does not exist yet: the write creates it.
    ASSERT_FALSE(QDir(folder).exists());
    vesk::SetIniFile(settings);
    const QByteArray f = folder.toUtf8();
    // A first write gives the sections and keys in this fixed order, and 0.001 is stored as
    // 100.0000e-05, with three digits before the point.
    const QByteArray expected = QByteArray("[File Paths]\n"
                                          "Mineral Results Table=") + f + "Vesk/Data/\n"
              "Data spreadsheets=" + f + "Vesk/Data/\n"
              "Internal files=" + f + "Vesk/Data/\n"
              "Spreadsheet template path=" + f + "Vesk/Templates/\n"
              "Spreadsheet export path=" + f + "Vesk/Exports/\n"
              "\n"
              "[Styles]\n"
              "Chosen style=Windows\n"
              "\n"
              "[ColumnDefinitions]\n"
              "PositionColStr=B\n"
              "RequiredColStr=C\n"
              "EnteredColStr=C\n"
              "ColumnColStr=D\n"
              "FactorColStr=A\n"
              "\n"
              "[Defaults]\n"
              "DefaultMinimum=100.0000e-05\n";
    EXPECT_EQ(settingsFileContents(), expected);
}

TEST_F(VeskIniFileTest, EveryKeyRoundTripsWithThePathsLettersAsTheyWere)
{
    VeskSettings written = read();
    written.MineralTablePath = QStringLiteral("/home/ann/Minerals/");
    written.DataSheetPath = QStringLiteral("/home/ann/Sheets/Sub Folder/");
    written.InternalFilesPath = QStringLiteral("/srv/vesk/Internal");
    written.TemplatePath = QStringLiteral("/home/ann/templates/");
    written.ExportPath = QStringLiteral("/home/ann/Exports/\u00e9t\u00e9/");
    written.StyleName = QStringLiteral("No such style");
    written.PositionColStr = QStringLiteral("ab");
    written.RequiredColStr = QStringLiteral("Z");
    written.EnteredColStr = QStringLiteral(" q");
    written.ColumnColStr = QStringLiteral("AA");
    written.FactorColStr = QStringLiteral("x1");
    written.DefaultMinimum = 2.5e-7;
    // The decimal point stays "." under a decimal-comma locale, or the value would not read back.
    const QLocale oldLocale;
    // German uses a decimal comma, so this checks that SetIniFile writes the number the same way
    // whatever QLocale's default is; the old default is restored before the checks run.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    vesk::SetIniFile(written);
    QLocale::setDefault(oldLocale);
    // 2.5e-7 is 250 times ten to the minus nine, hence 250.0000e-09.
    EXPECT_TRUE(settingsFileContents().contains("\nDefaultMinimum=250.0000e-09\n"));

    const VeskSettings back = read();
    EXPECT_EQ(back.MineralTablePath, written.MineralTablePath);
    EXPECT_EQ(back.DataSheetPath, written.DataSheetPath);
    EXPECT_EQ(back.InternalFilesPath, written.InternalFilesPath);
    EXPECT_EQ(back.TemplatePath, written.TemplatePath);
    EXPECT_EQ(back.ExportPath, written.ExportPath);
    EXPECT_EQ(back.StyleName, written.StyleName);
    EXPECT_EQ(back.PositionColStr, written.PositionColStr);
    EXPECT_EQ(back.RequiredColStr, written.RequiredColStr);
    EXPECT_EQ(back.ColumnColStr, written.ColumnColStr);
    EXPECT_EQ(back.FactorColStr, written.FactorColStr);
    EXPECT_DOUBLE_EQ(back.DefaultMinimum, 2.5e-7);
    // Blanks around a value do not survive the file, as in any INI file.
    EXPECT_EQ(back.EnteredColStr, QStringLiteral("q"));
}

TEST_F(VeskIniFileTest, KeysInAnyOrderAndCaseReadTheSameAndUnknownKeysStay)
{
    // Section and key names differ in letter case from those SetIniFile writes, the sections come
    // in another order, a comment, an unknown key and an unknown section are present, and several
    // keys are missing.
    writeSettingsFile("; written by hand\n"
                      "[DEFAULTS]\n"
                      "defaultminimum=5e-2\n"
                      "[columndefinitions]\n"
                      "FACTORCOLSTR=f\n"
                      "Unknown letter=U\n"
                      "positioncolstr=P\n"
                      "[Plugins]\n"
                      "Path=/opt/plugins\n"
                      "[file paths]\n"
                      "internal FILES=/data/Internal/\n"
                      "[STYLES]\n"
                      "CHOSEN STYLE=\n");
    VeskSettings settings = read();
    EXPECT_EQ(settings.InternalFilesPath, QStringLiteral("/data/Internal/"));
    EXPECT_EQ(settings.TemplatePath, settingsFolder() + QStringLiteral("Vesk/Templates/"));
    // An empty value counts as missing and gives the default style.
    EXPECT_EQ(settings.StyleName, QStringLiteral("Windows")); // stored empty
    EXPECT_EQ(settings.PositionColStr, QStringLiteral("P"));
    EXPECT_EQ(settings.FactorColStr, QStringLiteral("f"));
    EXPECT_EQ(settings.ColumnColStr, QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(settings.DefaultMinimum, 0.05);

    vesk::SetIniFile(settings);
    const QByteArray text = settingsFileContents();
    // The rewrite keeps the file's comment, its section order and its key spelling, puts the new
    // value under the existing key and leaves the unknown key and section in place.
    EXPECT_TRUE(text.startsWith("; written by hand\n[DEFAULTS]\ndefaultminimum=500.0000e-04\n"));
    EXPECT_TRUE(text.contains("\nUnknown letter=U\n"));
    EXPECT_TRUE(text.contains("\n[Plugins]\nPath=/opt/plugins\n"));
    EXPECT_TRUE(text.contains("\nCHOSEN STYLE=Windows\n"));
    EXPECT_EQ(read().InternalFilesPath, QStringLiteral("/data/Internal/"));
}

TEST_F(VeskIniFileTest, DefaultMinimumReadsWithAPointAndFallsBackTo0001)
{
    // Text with a point reads in plain or exponent form, negative values included; anything else,
    // such as letters, an empty value or a comma as decimal sign, gives the default 0.001.
    const struct
    {
        const char *stored;
        double value;
    } cases[] = {
        {"1.0e-3", 0.001},       {"0.001", 0.001},  {"100.0000e-05", 0.001},
        {"abc", 0.001},          {"", 0.001},       {"100,0000e-05", 0.001},
        {"-100.0000e-05", -0.001}, {"-2.5", -2.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case overwrites the whole file with the Defaults section alone.
        writeSettingsFile(QByteArray("[Defaults]\nDefaultMinimum=") + c.stored + '\n');
        EXPECT_DOUBLE_EQ(read().DefaultMinimum, c.value);
    }
}

TEST(FormatDefaultMinimum, ThreeDigitsBeforeThePointAndASignedExponentOnlyWhenNegative)
{
    // The mantissa always has three digits before the point and four after, and the exponent at
    // least two digits with a sign only when negative: 12345.678 is 123.4568e02. 999.99996 rounds
    // to 1000.0000, so the mantissa drops to 100.0000 and the exponent rises to 01; zero is
    // 0.0000e00.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0.001, "100.0000e-05"},     {-0.001, "-100.0000e-05"},   {1.0, "100.0000e-02"},
        {12345.678, "123.4568e02"},  {999.99996, "100.0000e01"},  {1.23456789e-100, "123.4568e-102"},
        {6.02214076e23, "602.2141e21"}, {0.0, "0.0000e00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vesk::FormatDefaultMinimum(c.value), QString::fromLatin1(c.text));
    }
}

TEST_F(VeskIniFileTest, AWriteThatCannotBeDoneRaisesTheErrorWithTheFilesPath)
{
    VeskSettings settings = read();
    // Tests run as root: a regular file standing where the settings folder must be stops the
    // write instead of missing permissions.
    QFile blocker(m_config.path() + QStringLiteral("/Wendlor"));
    // The file takes the name the settings folder needs, so the folder cannot be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const VeskSettings before = settings;
    EXPECT_EQ(vesk::test::thrownMessage([&] { vesk::SetIniFile(settings); }),
              QStringLiteral("Unable to write to ") + settingsFile()) << "SetIniFile did not fail";
    // After the failed write the settings passed in keep their paths.
    EXPECT_EQ(settings.InternalFilesPath, before.InternalFilesPath);
}

} // namespace
