/*
 * Drives the main window's Styles menu: each test starts the program as its entry point does,
 * triggers menu items or plants a saved style name, then checks the active look, which items are
 * checked, the name kept in settings and dm.ChosenStyle, and what the settings file holds once the
 * window closes. The helpers read and write the saved name with GetIniFile and SetIniFile directly
 * and list the menu's actions in order. StyleManager holds the look for the whole process, so
 * TearDown puts the system style back after the fixture's own teardown, keeping one test's choice
 * out of the next.
 */
#include "MainWindowFixture.h"

#include "mainwindow/VeskIniFile.h"
#include "platform/styles/StyleManager.h"
#include "support/DrawingStyleName.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace vesk::test {
namespace {

class StylesMenuTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeInternalFiles();
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        // The style outlives the window, so without this reset a test that picks Basalt or
        // Windows10 would leave the next test starting in that look.
        StyleManager::setStyle(StyleManager::systemStyleName);
    }

    // As the program entry does: the look of the moments before the settings are read, then
    // the main window.
    void startProgram()
    {
        // A look other than the default Windows, so the tests can tell whether start() replaced it
        // with the saved or default one; the unknown-name test expects this look to stay active.
        StyleManager::trySetStyle(QStringLiteral("Windows10"));
        start();
    }

    static void saveStyleName(const QString &name)
    {
        // Reading first keeps every other key as the file or the defaults give it, so only
        // StyleName changes when the settings are written back before the program starts.
        VeskSettings saved;
        QString chosenStyle;
        GetIniFile(saved, chosenStyle);
        saved.StyleName = name;
        SetIniFile(saved);
    }

    static QString savedStyleName()
    {
        VeskSettings saved;
        QString chosenStyle;
        GetIniFile(saved, chosenStyle);
        return saved.StyleName;
    }

    QList<QAction *> items() const { return window->menu.Styles1->actions(); }

    // In menu order, so comparing with StyleManager::styleNames() checks one item per look, in the
    // same order.
    QStringList captions() const
    {
        QStringList texts;
        for (const QAction *item : items())
            texts << item->text();
        return texts;
    }

    QStringList checkedCaptions() const
    {
        QStringList texts;
        for (const QAction *item : items()) {
            // Every item must be checkable; a failure is recorded for each item that is not, but
            // the list is still built.
            EXPECT_TRUE(item->isCheckable());
            if (item->isChecked())
                texts << item->text();
        }
        return texts;
    }

    QAction *item(const QString &caption) const
    {
        for (QAction *candidate : items()) {
            if (candidate->text() == caption)
                return candidate;
        }
        // Records a non-fatal failure naming the caption that was sought, and returns null.
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
};

TEST_F(StylesMenuTest, FirstStartRunsInTheSystemLookAndTheCloseWritesIt)
{
    startProgram();

    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows"));
    // The manager's name and the drawing style's name are checked separately: the caption is
    // Windows, while the drawing style is expected to report it in lower case.
    EXPECT_EQ(drawingStyleName(), QStringLiteral("windows"));
    EXPECT_EQ(captions(), StyleManager::styleNames());
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Windows")});
    EXPECT_EQ(dm.ChosenStyle, QStringLiteral("Windows"));
    EXPECT_TRUE(dialogs.closeErrors.isEmpty());

    // Starting alone writes nothing; only the close creates the file, with the look in use.
    ASSERT_FALSE(QFile::exists(settingsFile()));
    window->close();
    ASSERT_TRUE(QFile::exists(settingsFile()));
    EXPECT_EQ(savedStyleName(), QStringLiteral("Windows"));
}

TEST_F(StylesMenuTest, ChoosingALookRestylesTheWindowAndTheNextStartOpensInIt)
{
    startProgram();
    const QColor systemWindowColour = window->palette().color(QPalette::Window);

    item(QStringLiteral("Windows10"))->trigger();

    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows10"));
    EXPECT_EQ(window->style(), QApplication::style());
    // The window's palette must follow the application's new palette and differ from the one it
    // had at start, so the window that is already open is restyled.
    EXPECT_EQ(window->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_NE(window->palette().color(QPalette::Window), systemWindowColour);
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Windows10")});
    EXPECT_EQ(settings.StyleName, QStringLiteral("Windows10"));
    EXPECT_EQ(dm.ChosenStyle, QStringLiteral("Windows10"));
    EXPECT_FALSE(QFile::exists(settingsFile())) << "only the close writes the choice";

    window->close();
    EXPECT_EQ(savedStyleName(), QStringLiteral("Windows10"));

    // The next start: its creation replaces the start-up look by the saved one.
    window.reset();
    // Basalt stands in for the start-up look here; constructing TfmVeskMain without start() must
    // already switch to the saved Windows10 and check its item.
    StyleManager::setStyle(QStringLiteral("Basalt"));
    VeskSettings nextSettings;
    TdmVsk nextDm;
    TfmVeskMain next(nextDm, nextSettings);
    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows10"));
    QStringList checked;
    for (const QAction *nextItem : next.menu.Styles1->actions()) {
        if (nextItem->isChecked())
            checked << nextItem->text();
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("Windows10")});
}

TEST_F(StylesMenuTest, AClickTakesTheCaptionWithoutAcceleratorSigns)
{
    startProgram();
    QAction *basalt = item(QStringLiteral("Basalt"));
    // Only the caption changes; with every & removed it reads Basalt again, the name the manager
    // must be given.
    basalt->setText(QStringLiteral("&Bas&alt"));

    basalt->trigger();

    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Basalt"));
    EXPECT_EQ(settings.StyleName, QStringLiteral("Basalt"));
    EXPECT_EQ(dm.ChosenStyle, QStringLiteral("Basalt"));
    EXPECT_TRUE(basalt->isChecked());
    EXPECT_TRUE(dialogs.closeErrors.isEmpty());
}

TEST_F(StylesMenuTest, ClickingTheActiveLookKeepsItCheckedAndUnchanged)
{
    startProgram();
    const QPalette palette = QApplication::palette();

    // Triggering the item that is already checked must not uncheck it, apply the look again or
    // change the palette.
    item(QStringLiteral("Windows"))->trigger();

    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows"));
    EXPECT_EQ(QApplication::palette(), palette);
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Windows")});
    EXPECT_EQ(settings.StyleName, QStringLiteral("Windows"));
}

TEST_F(StylesMenuTest, ASavedNameInOtherLetterCaseSelectsThatLookAndIsKeptAsSaved)
{
    // Saved before the program starts, so the window reads it at creation; the lookup ignores
    // letter case, but the settings, dm and the file keep bASALT as written.
    saveStyleName(QStringLiteral("bASALT"));
    startProgram();

    EXPECT_TRUE(dialogs.closeErrors.isEmpty());
    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Basalt"));
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Basalt")});
    EXPECT_EQ(settings.StyleName, QStringLiteral("bASALT"));
    EXPECT_EQ(dm.ChosenStyle, QStringLiteral("bASALT"));

    window->close();
    EXPECT_EQ(savedStyleName(), QStringLiteral("bASALT"));
}

TEST_F(StylesMenuTest, AnUnknownSavedNameIsReportedAndTheProgramGoesOnInWindows10)
{
    saveStyleName(QStringLiteral("Quartzite"));
    startProgram();

    // The unknown name is reported through the fixture's closeErrors list while the window stays
    // open.
    EXPECT_EQ(dialogs.closeErrors, QStringList{QStringLiteral("Style 'Quartzite' not found")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows10"));
    EXPECT_EQ(checkedCaptions(), QStringList{QStringLiteral("Windows10")});
    EXPECT_EQ(settings.StyleName, QStringLiteral("Quartzite"));

    // Kept, so that the next start reports it again until a look is chosen from the menu.
    window->close();
    EXPECT_EQ(savedStyleName(), QStringLiteral("Quartzite"));
}

} // namespace
} // namespace vesk::test
