/*
 * Tests the Export results command, which writes the calculated results into a workbook built from
 * the xlsx template. The fixture writes the internal files, copies the template into the settings'
 * Templates folder and makes a temporary export folder, all before the window starts. Each test
 * scripts the file dialog's answers and triggers the menu item or calls its handler. It then
 * checks the dialog's proposed name and folder, the remembered ExportPath and what the workbook
 * file holds.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ControlPage.h"
#include "platform/Error.h"
#include "platform/workbook/Workbook.h"

#include <QPushButton>

namespace vesk::test {
namespace {

class ExportTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeInternalFiles();
        const QString templates = settingsFolder() + QStringLiteral("/Vesk/Templates");
        ASSERT_TRUE(QDir().mkpath(templates));
        // The template is copied before start(), so it is already in place when the window is
        // created.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_SOURCE_DIR "/resources/vsk_normresults.xlsx"),
                                templates + QStringLiteral("/vsk_normresults.xlsx")));
        ASSERT_TRUE(m_exports.isValid());
        start();
    }

    // The export target lies inside the temporary folder, so every test writes only there and the
    // folder is removed with the fixture.
    QString exportFile() const { return m_exports.path() + QStringLiteral("/results.xlsx"); }

    // Every displayed cell text of the workbook's active sheet.
    static QStringList cellTexts(const QString &path)
    {
        workbook::Workbook book(QLocale::c());
        book.open(path);
        QStringList texts;
        // Rows and columns run from 1 to rowCount() and columnCount() inclusive, so the loops use
        // <= and start at 1.
        for (int row = 1; row <= book.rowCount(); ++row) {
            for (int column = 1; column <= book.columnCount(); ++column)
                texts << book.displayedText(row, column);
        }
        return texts;
    }

private:
    QTemporaryDir m_exports;
};

TEST_F(ExportTest, WritesEveryResultThroughTheTemplate)
{
    // Calculate is clicked twice before exporting. The counts below expect each reference sample's
    // number twice in the sheet, and LOW, whose oxide total is too low for a norm, not at all.
    window->tsControl->bbCalculate->click();
    window->tsControl->bbCalculate->click();
    dialogs.fileAnswers = {exportFile()};
    window->menu.Export1->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests.front().fileName, QStringLiteral("VESK_results_minerals"));
    EXPECT_EQ(dialogs.fileRequests.front().folder, settingsFolder() + QStringLiteral("/Vesk/Exports/"));
    // The folder of the chosen file is remembered with a trailing "/".
    EXPECT_EQ(settings.ExportPath, QFileInfo(exportFile()).absolutePath() + QStringLiteral("/"));
    const QStringList texts = cellTexts(exportFile());
    EXPECT_EQ(texts.count(QStringLiteral("BHVO-2")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("W-2")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("LOW")), 0);
}

TEST_F(ExportTest, CancelWritesNothing)
{
    // No file answer is scripted, so the file dialog is cancelled; the remembered path must not
    // change and no file appears.
    const QString before = settings.ExportPath;
    window->menu.Export1->trigger();
    EXPECT_EQ(settings.ExportPath, before);
    EXPECT_FALSE(QFileInfo::exists(exportFile()));
}

TEST_F(ExportTest, AFolderNameWithALineBreakIsRefusedWhereItIsChosen)
{
    // The folder name holds a carriage return and a line feed.
    const QString folder = QFileInfo(exportFile()).absolutePath() + QStringLiteral("/a\rb\nc");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString before = settings.ExportPath;
    dialogs.fileAnswers = {folder + QStringLiteral("/results.xlsx")};
    window->menu.Export1->trigger();
    // The chosen path is refused with one warning, before ExportPath is updated or anything is
    // written.
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(settings.ExportPath, before);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/results.xlsx")));
}

TEST_F(ExportTest, TemplateFolderWithoutItsSlashFailsWithTheEnginesError)
{
    // The template folder is given without its trailing "/".
    settings.TemplatePath = settingsFolder() + QStringLiteral("/Vesk/Templates");
    dialogs.fileAnswers = {exportFile()};
    // The handler is called directly rather than through the menu, so the Error reaches
    // EXPECT_THROW.
    EXPECT_THROW(window->Export1Click(), Error);
    EXPECT_FALSE(QFileInfo::exists(exportFile()));
    // The chosen folder is still remembered even though the export itself failed.
    EXPECT_EQ(settings.ExportPath, QFileInfo(exportFile()).absolutePath() + QStringLiteral("/"));
}

} // namespace
} // namespace vesk::test
