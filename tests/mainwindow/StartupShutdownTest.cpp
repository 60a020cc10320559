/*
 * Tests start-up and shutdown of the main window against the internal files in the temporary
 * settings folder. The tests cover loading the samples and definitions, warnings for missing files
 * and errors for damaged ones. They check which files each way of closing writes, and in what
 * order, using FileWriteLog. The last two cover the lock that keeps a second program off the same
 * settings, and how a lock left by a process that has ended is taken over.
 */
#include "FileWriteLog.h"
#include "MainWindowFixture.h"

#include "mainwindow/ChemistryPage.h"
#include "mainwindow/ControlPage.h"
#include "platform/Error.h"
#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLockFile>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

namespace vesk::test {
namespace {

// Reaches the window's close handler, which only the event loop calls.
struct CloseHandler : TfmVeskMain
{
    // Deriving from TfmVeskMain makes the protected closeEvent reachable as a member pointer,
    // which is then applied to an ordinary TfmVeskMain.
    static void run(TfmVeskMain &window, QCloseEvent &event)
    {
        (window.*&CloseHandler::closeEvent)(&event);
    }
};

TEST_F(MainWindowTest, StartsOnControlWithTheSamplesAndDefinitionsOfTheInternalFiles)
{
    writeInternalFiles();
    // The stored 7 is not kept: after start-up the row range reads 2 to 3.
    settings.FromRowText = QStringLiteral("7");
    start();

    EXPECT_TRUE(dialogs.warnings.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Normative mineral calculations"));
    EXPECT_EQ(window->pc1->currentWidget(), window->tsControl);
    // The three reference samples load in file order, so row 1 holds W-2.
    EXPECT_EQ(window->tsControl->dbgChemistry->model()->rowCount(), 3);
    EXPECT_EQ(window->tsControl->dbgChemistry->model()->index(1, 0).data().toString(),
              QStringLiteral("W-2"));
    // The definitions file holds 24 records.
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 24);
    EXPECT_EQ(window->tsControl->dbgMinerals->model()->rowCount(), 0);
    EXPECT_TRUE(dm.cdsNormsCat.isActive());
    // Removing the master link makes isEmpty look at the whole table, not only the records linked
    // to the current sample.
    dm.cdsNormsCat.setMasterSource(nullptr);
    EXPECT_TRUE(dm.cdsNormsCat.isEmpty());
    EXPECT_EQ(settings.FromRowText, QStringLiteral("2"));
    EXPECT_EQ(settings.ToRowText, QStringLiteral("3"));
    EXPECT_TRUE(window->tsControl->rbCIPW->isChecked());
    EXPECT_FALSE(window->tsControl->cbRecalculate100->isChecked());
    EXPECT_FALSE(window->tsControl->cbPrint->isChecked());
    // The per-sample view of the results follows the sample table.
    EXPECT_EQ(window->dsNormsMin.dataset(), &dm.cdsNormsMinLinked);
    EXPECT_TRUE(dm.cdsNormsMinLinked.isActive());
    EXPECT_EQ(dm.cdsNormsMinLinked.masterSource(), &dm.dsNormChem);
}

struct MissingFilesCase
{
    const char *name;
    bool samplesPresent;
    bool definitionsPresent;
    QStringList missing;
};

class MissingInternalFilesTest : public MainWindowTest,
                                 public ::testing::WithParamInterface<MissingFilesCase>
{
};

TEST_P(MissingInternalFilesTest, WarnsForEachAndClosesWithoutSavingEither)
{
    const MissingFilesCase &param = GetParam();
    if (param.samplesPresent)
        writeSamplesFile();
    if (param.definitionsPresent)
        writeDefinitionsFile();
    const QByteArray samplesBefore = contents(internalFile("NormChem.xml"));
    const QByteArray definitionsBefore = contents(internalFile("NormsFac.xml"));
    // The log starts before start(), so the writes of both start-up and the close are recorded.
    FileWriteLog writes({settingsFolder(), dataFolder()});

    start();

    QStringList expected;
    for (const QString &file : param.missing)
        expected << QStringLiteral("Required internal file not found - ") + dataFolder()
                        + QStringLiteral("//") + file;
    EXPECT_EQ(dialogs.warnings, expected);
    EXPECT_FALSE(window->isVisible()) << "the window closes, which ends the program";
    // The close writes the settings, but no file is replaced by a table never loaded from it.
    EXPECT_EQ(writes.takeWrites(), QStringList{QStringLiteral("Vesk.ini")});
    EXPECT_EQ(contents(internalFile("NormChem.xml")), samplesBefore);
    EXPECT_EQ(contents(internalFile("NormsFac.xml")), definitionsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    , MissingInternalFilesTest,
    ::testing::Values(
        MissingFilesCase{"Both", false, false,
                         {QStringLiteral("NormChem.xml"), QStringLiteral("NormsFac.xml")}},
        MissingFilesCase{"Samples", false, true, {QStringLiteral("NormChem.xml")}},
        MissingFilesCase{"Definitions", true, false, {QStringLiteral("NormsFac.xml")}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

struct UnreadableFileCase
{
    const char *name;
    const char *damaged;
    QStringList savedAtClose; // what the close writes, in order
};

class UnreadableInternalFileTest : public MainWindowTest,
                                   public ::testing::WithParamInterface<UnreadableFileCase>
{
};

// Files are loaded samples first; a damaged one stops the loading there. The close then saves
// every file that was loaded, with the session's edits, and never one that was not.
TEST_P(UnreadableInternalFileTest, IsReportedAndTheCloseSavesOnlyTheFilesThatWereLoaded)
{
    const UnreadableFileCase &param = GetParam();
    writeInternalFiles();
    // The damaged file is overwritten with text that is not a data packet.
    QFile broken(internalFile(param.damaged));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a data packet");
    broken.close();

    start();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(window->isVisible());
    // The sample table is edited only when it was loaded, so its save at close can be checked.
    if (dm.cdsNormChem.isActive()) {
        QAbstractItemModel *samples = window->tsControl->dbgChemistry->model();
        ASSERT_TRUE(samples->setData(samples->index(1, 1), QStringLiteral("51.5")));
    }
    // The log starts after start(), so only the close's writes are recorded.
    FileWriteLog writes({settingsFolder(), dataFolder()});
    window->close();

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(writes.takeWrites(), QStringList{QStringLiteral("Vesk.ini")} + param.savedAtClose);
    EXPECT_EQ(contents(internalFile(param.damaged)), QByteArray("not a data packet"));
    if (param.savedAtClose.contains(QStringLiteral("NormChem.xml"))) {
        TdmVsk reloaded;
        reloaded.cdsNormChem.loadFromFile(internalFile("NormChem.xml"));
        reloaded.cdsNormChem.moveTo(1);
        // Record 1 is W-2, whose SIO2 was edited to 51.5 above.
        EXPECT_DOUBLE_EQ(reloaded.cdsNormChemSIO2.toDouble(), 51.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , UnreadableInternalFileTest,
    ::testing::Values(UnreadableFileCase{"Samples", "NormChem.xml", {}},
                      UnreadableFileCase{"Definitions", "NormsFac.xml",
                                         {QStringLiteral("NormChem.xml")}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(MainWindowTest, EveryCloseWritesSettingsThenDefinitionsThenSamples)
{
    writeInternalFiles();
    start();
    FileWriteLog writes({settingsFolder(), dataFolder()});
    // The Exit button writes the settings, then the definitions, then the samples.
    window->bbExit->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(writes.takeWrites(),
              QStringList({QStringLiteral("Vesk.ini"), QStringLiteral("NormsFac.xml"),
                           QStringLiteral("NormChem.xml")}));
}

TEST_F(MainWindowTest, ExitWritesTheSettingsTwice)
{
    writeInternalFiles();
    start();
    FileWriteLog writes({settingsFolder(), dataFolder()});
    // The menu's Exit writes the settings once more than the Exit button does.
    window->menu.Exit1->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(writes.takeWrites(),
              QStringList({QStringLiteral("Vesk.ini"), QStringLiteral("Vesk.ini"),
                           QStringLiteral("NormsFac.xml"), QStringLiteral("NormChem.xml")}));
}

TEST_F(MainWindowTest, AFailedSettingsWriteStopsTheClose)
{
    writeInternalFiles();
    // A folder at the settings file's path makes the settings write fail.
    ASSERT_TRUE(QDir().mkpath(settingsFile())); // a folder where the file should go
    start();
    FileWriteLog writes({settingsFolder(), dataFolder()});
    // The program's event loop catches the error where it delivers the event; here the
    // handler is run directly, since an error must not unwind through Qt's close.
    QCloseEvent closing;
    EXPECT_THROW(CloseHandler::run(*window, closing), Error);
    // The close event is not accepted, so the window stays open and neither internal file is
    // written.
    EXPECT_FALSE(closing.isAccepted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(writes.takeWrites().isEmpty()) << "neither internal file is saved";
}

TEST_F(MainWindowTest, EditsInTheGridsReachTheInternalFilesAtClose)
{
    writeInternalFiles();
    start();
    QAbstractItemModel *samples = window->tsControl->dbgChemistry->model();
    // Column 1 of row 1 is W-2's SIO2.
    ASSERT_TRUE(samples->setData(samples->index(1, 1), QStringLiteral("52.123456789")));
    // The edit is still pending when the window closes: the close stores it first.
    EXPECT_EQ(dm.cdsNormChem.state(), Dataset::State::Edit);
    window->close();

    TdmVsk reloaded;
    reloaded.cdsNormChem.loadFromFile(internalFile("NormChem.xml"));
    reloaded.cdsNormChem.moveTo(1);
    EXPECT_EQ(reloaded.cdsNormChemSAMPLENUM.toString(), QStringLiteral("W-2"));
    EXPECT_DOUBLE_EQ(reloaded.cdsNormChemSIO2.toDouble(), 52.123456789);
}

TEST_F(MainWindowTest, ANewGridRowLeftEmptyIsNotSaved)
{
    writeInternalFiles();
    start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    DbGrid *grid = window->tsControl->dbgChemistry;
    grid->setFocus();
    // From the last of the three rows, Down starts a new record, which puts the table in Insert
    // state.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(dm.cdsNormChem.state(), Dataset::State::Insert);
    window->close();

    TdmVsk reloaded;
    reloaded.cdsNormChem.loadFromFile(internalFile("NormChem.xml"));
    // The empty new record is dropped, so the file still holds the three samples.
    EXPECT_EQ(reloaded.cdsNormChem.recordCount(), 3);
}

TEST_F(MainWindowTest, WhatIsBeingTypedIsSavedByTheClose)
{
    writeInternalFiles();
    start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->pc1->setCurrentWidget(window->tsChemistry);
    // Text typed into the edit has not reached the table when the close starts.
    auto *silica = window->tsChemistry->findChild<DbEdit *>(QStringLiteral("SIO2"));
    silica->setFocus();
    silica->selectAll();
    QTest::keyClicks(silica, QStringLiteral("48.25"));
    window->close();

    TdmVsk reloaded;
    reloaded.cdsNormChem.loadFromFile(internalFile("NormChem.xml"));
    EXPECT_DOUBLE_EQ(reloaded.cdsNormChemSIO2.toDouble(), 48.25);
}

TEST_F(MainWindowTest, ASecondProgramOnTheSameSettingsIsToldSoAndWritesNothing)
{
    writeInternalFiles();
    start();
    ASSERT_TRUE(dialogs.warnings.isEmpty());

    TdmVsk secondDm;
    VeskSettings secondSettings;
    FileWriteLog writes({settingsFolder(), dataFolder()});
    {
        // The second window has its own data module and settings but the same settings folder as
        // the first, so it finds the lock held.
        TfmVeskMain second(secondDm, secondSettings);
        second.show();
        QCoreApplication::processEvents();
        // The warning names the settings folder with a trailing "/".
        EXPECT_EQ(dialogs.warnings,
                  QStringList{QStringLiteral("Vesk is already running with the settings in ")
                              + settingsFolder() + QLatin1Char('/')});
        EXPECT_FALSE(second.isVisible());
        EXPECT_FALSE(secondDm.cdsNormChem.isActive()) << "the samples are not opened";
    }
    // The refused program writes nothing at all, not even its settings.
    EXPECT_TRUE(writes.takeWrites().isEmpty());

    // The first program keeps its files and saves them as usual.
    window->close();
    EXPECT_EQ(writes.takeWrites(),
              QStringList({QStringLiteral("Vesk.ini"), QStringLiteral("NormsFac.xml"),
                           QStringLiteral("NormChem.xml")}));
}

TEST_F(MainWindowTest, TheLockOfAProgramThatNoLongerRunsIsTakenOver)
{
    writeInternalFiles();
    const QString lockPath = settingsFolder() + QStringLiteral("/Vesk.lock");
    QByteArray leftBehind;
    {
        // A real QLockFile writes a lock file in its own format, which is read back and then
        // released when the object leaves scope.
        QLockFile lock(lockPath);
        ASSERT_TRUE(lock.tryLock(0));
        leftBehind = contents(lockPath);
    }
    // The same lock as written by a process whose number no process has.
    leftBehind = QByteArray("2147483646") + leftBehind.mid(leftBehind.indexOf('\n'));
    QFile stale(lockPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(leftBehind);
    stale.close();

    start();
    EXPECT_TRUE(dialogs.warnings.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // The lock is taken over silently and all three samples load.
    EXPECT_EQ(dm.cdsNormChem.recordCount(), 3);
}

} // namespace
} // namespace vesk::test
