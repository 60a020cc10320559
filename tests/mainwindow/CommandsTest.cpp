/*
 * Runs the main window's commands on the internal files the fixture writes: Calculate with each
 * norm and its options, printing results, emptying the sample and result tables, deleting a
 * result, and the menu commands for paths, printer setup and the about box. Each test starts from
 * three samples (BHVO-2, W-2 and LOW). It clicks buttons or triggers actions, then reads the
 * grids, data module tables, status bar and result pages. Scripted dialogs answer questions,
 * inputs and printer dialogs and record what was asked.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ControlPage.h"
#include "mainwindow/MineralogyPage.h"
#include "mainwindow/OtherPage.h"
#include "mainwindow/ResultPageHead.h"
#include "mainwindow/TAboutBox.h"
#include "platform/Error.h"
#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "platform/dbcontrols/DbText.h"
#include "support/PdfText.h"
#include "support/ThrownMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace vesk::test {
namespace {

class CommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, and the internal files are written before start so the window
        // opens on them.
        MainWindowTest::SetUp();
        writeInternalFiles();
        start();
    }

    int sampleCount() const { return window->tsControl->dbgChemistry->model()->rowCount(); }
    int resultCount() const { return window->tsControl->dbgMinerals->model()->rowCount(); }
    // Cations are linked to the current sample, so the master link is dropped to count every
    // cation record, then restored to dsNormChem.
    int cationCount()
    {
        dm.cdsNormsCat.setMasterSource(nullptr);
        const int count = dm.cdsNormsCat.recordCount();
        dm.cdsNormsCat.setMasterSource(&dm.dsNormChem);
        return count;
    }
    QString mineralogyText(const char *field) const
    {
        // Fields on the mineralogy page are found by object name, such as WQZ or WTOTAL.
        return window->tsMineralogy->findChild<DbEdit *>(QLatin1String(field))->text();
    }
};

TEST_F(CommandsTest, CalculateTwiceGivesTwoResultsPerSampleToStepThrough)
{
    // Running twice stores the results again, two per normed sample, while the cation count stays
    // at three, one per sample.
    window->tsControl->bbCalculate->click();
    window->tsControl->bbCalculate->click();

    // BHVO-2 and W-2 twice each; LOW is below 10 wt % and gets none.
    EXPECT_EQ(resultCount(), 4);
    EXPECT_EQ(cationCount(), 3);
    // A run that ends without error leaves the status bar empty and both tables and grids on their
    // first record.
    EXPECT_TRUE(window->sbMain->currentMessage().isEmpty());
    EXPECT_EQ(dm.cdsNormChem.recordIndex(), 0);
    EXPECT_EQ(dm.cdsNormsMin.recordIndex(), 0);
    EXPECT_EQ(window->tsControl->dbgChemistry->currentIndex().row(), 0);
    EXPECT_EQ(window->tsControl->dbgMinerals->currentIndex().row(), 0);

    window->pc1->setCurrentWidget(window->tsMineralogy);
    ResultPageHead *head = window->tsMineralogy->head;
    EXPECT_EQ(head->normType->text(), QStringLiteral("CIPW"));
    EXPECT_EQ(head->sampleNumber->text(), QStringLiteral("BHVO-2"));
    const QString quartz = mineralogyText("WQZ");
    const QString hypersthene = mineralogyText("WHY");
    EXPECT_FALSE(mineralogyText("WTOTAL").isEmpty());

    DbNavigator *results = window->tsMineralogy->findChild<DbNavigator *>(QStringLiteral("resultNavigator"));
    ASSERT_EQ(results->toolTip(), QStringLiteral("Move to other normative system"));
    EXPECT_EQ(dm.cdsNormsMinLinked.recordIndex(), 0);
    // The result navigator steps through the current sample's linked results. The second run gave
    // the same values, so the fields do not change.
    results->nextButton()->click();
    EXPECT_EQ(dm.cdsNormsMinLinked.recordIndex(), 1);
    EXPECT_FALSE(results->nextButton()->isEnabled()) << "two results for this sample";
    EXPECT_EQ(head->sampleNumber->text(), QStringLiteral("BHVO-2"));
    EXPECT_EQ(mineralogyText("WHY"), hypersthene);
    EXPECT_EQ(mineralogyText("WQZ"), quartz);

    // Moving to the sample without a norm shows no result.
    head->sampleNavigator->lastButton()->click();
    EXPECT_EQ(head->normType->text(), QString());
    EXPECT_EQ(mineralogyText("WQZ"), QString());
}

TEST_F(CommandsTest, CalculateKeepsAValueTypedOnTheResultPages)
{
    window->tsControl->bbCalculate->click();
    // A value typed into a result but not yet posted survives the next run: the run leaves the
    // table browsing, and the first result keeps 99.5.
    dm.cdsNormsMinLinked.edit();
    dm.cdsNormsMinLinkedQZ.setDouble(99.5);
    window->tsControl->bbCalculate->click();

    EXPECT_EQ(dm.cdsNormsMinLinked.state(), Dataset::State::Browse);
    EXPECT_EQ(resultCount(), 4);
    dm.cdsNormsMin.first();
    EXPECT_EQ(dm.cdsNormsMinQZ.toDouble(), 99.5);
}
TEST_F(CommandsTest, EachNormLabelsItsResults)
{
    window->tsControl->bbCalculate->click();
    // Each norm adds its two results after those of the previous norm, labelled in the grid's
    // first column.
    window->tsControl->rbMesoPx->click();
    window->tsControl->bbCalculate->click();
    window->tsControl->rbMesoHb->click();
    window->tsControl->bbCalculate->click();
    QStringList types;
    for (int row = 0; row < resultCount(); ++row)
        types << window->tsControl->dbgMinerals->model()->index(row, 0).data().toString();
    EXPECT_EQ(types, QStringList({QStringLiteral("CIPW"), QStringLiteral("CIPW"),
                                  QStringLiteral("Meso-px"), QStringLiteral("Meso-px"),
                                  QStringLiteral("Meso-hb"), QStringLiteral("Meso-hb")}));
}

TEST_F(CommandsTest, RecalculateTo100ReachesTheRun)
{
    window->tsControl->bbCalculate->click();
    // Only the second run recalculates to 100. The first result's total therefore differs, while
    // the second one's equals 100.00 in the user's locale.
    window->tsControl->cbRecalculate100->setChecked(true);
    window->tsControl->bbCalculate->click();
    window->pc1->setCurrentWidget(window->tsMineralogy);
    const QString hundred = QLocale().toString(100.0, 'f', 2); // fields show the user's separator
    EXPECT_NE(mineralogyText("WTOTAL"), hundred);
    window->tsMineralogy->head->resultNavigator->nextButton()->click();
    EXPECT_EQ(mineralogyText("WTOTAL"), hundred);
}

TEST_F(CommandsTest, PrintResultsSendsOnePagePerNormToTheChosenPrinter)
{
    QTemporaryDir pages;
    QPrinter &printer = window->printerChannel().printer();
    // A PDF printer writes each job to a file. Two normed samples give two pages, named by
    // numbering the given file name.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pages.filePath(QStringLiteral("page.pdf")));
    window->tsControl->cbPrint->setChecked(true);
    window->tsControl->bbCalculate->click();
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("page-1.pdf"), QStringLiteral("page-2.pdf")}));
}

TEST_F(CommandsTest, APrintWithoutAPrinterLeavesPrinterSetupWorkingForTheNextRun)
{
    // No printer installed: Qt's default printer is a PDF printer without a file.
    QPrinter &none = window->printerChannel().printer();
    // An empty output file name stands for no printer, so the run throws the message that points
    // to Printer setup.
    none.setOutputFormat(QPrinter::PdfFormat);
    none.setOutputFileName(QString());
    window->tsControl->cbPrint->setChecked(true);
    EXPECT_EQ(thrownMessage([&] { window->bbCalculateClick(); }),
              QStringLiteral("Printer error: no printer is available. "
                             "Choose a printer with Printer setup."));

    QTemporaryDir pages;
    const QString chosen = pages.filePath(QStringLiteral("page.pdf"));
    // The scripted printer dialog chooses a PDF file, and Printer setup must leave that choice on
    // the channel's printer.
    dialogs.printerChoice = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(chosen);
    };
    window->menu.Printersetup1->trigger();
    EXPECT_EQ(window->printerChannel().printer().outputFileName(), chosen);

    window->tsControl->bbCalculate->click();
    EXPECT_EQ(QDir(pages.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("page-1.pdf"), QStringLiteral("page-2.pdf")}));
    const QString samples[] = {QStringLiteral("BHVO-2"), QStringLiteral("W-2")};
    // Each page holds its own sample, in run order, under the CIPW-norm heading.
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        const QString text = pdfText(pages.filePath(QStringLiteral("page-%1.pdf").arg(job)));
        EXPECT_TRUE(text.contains(samples[job - 1]));
        EXPECT_TRUE(text.contains(QLatin1String("CIPW-norm")));
    }
}

TEST_F(CommandsTest, EmptySamplesRemovesSamplesAndCationsButKeepsResults)
{
    // Emptying samples removes every sample and cation but leaves the two results. The cation
    // table's link to samples on SAMPLENUM is restored.
    window->tsControl->bbCalculate->click();
    window->tsControl->bbEmptyNormChem->click();
    EXPECT_EQ(sampleCount(), 0);
    EXPECT_EQ(cationCount(), 0);
    EXPECT_EQ(resultCount(), 2);
    EXPECT_EQ(dm.cdsNormsCat.masterSource(), &dm.dsNormChem);
    EXPECT_EQ(dm.cdsNormsCat.masterFields(), QStringLiteral("SAMPLENUM"));
    window->pc1->setCurrentWidget(window->tsMineralogy);
    EXPECT_EQ(mineralogyText("WQZ"), QString()) << "no current sample, no result shown";

    // On an empty sample table it still removes every cation record.
    dm.cdsNormChem.append();
    dm.cdsNormChemSAMPLENUM.setString(QStringLiteral("X"));
    dm.cdsNormChemSIO2.setDouble(50.0);
    dm.cdsNormChem.post();
    // The new sample is calculated and then deleted, which leaves one cation whose sample is gone.
    // Emptying the now-empty sample table must still remove it without asking.
    window->tsControl->bbCalculate->click();
    dm.cdsNormChem.first();
    dm.cdsNormChem.deleteRecord();
    ASSERT_EQ(cationCount(), 1);
    window->tsControl->bbEmptyNormChem->click();
    EXPECT_EQ(cationCount(), 0);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "no confirmation is asked";
}

TEST_F(CommandsTest, EmptyResultsKeepsSamplesAndCations)
{
    window->tsControl->bbCalculate->click();
    // Emptying results leaves samples and cations alone and clears the results linked to the
    // current sample.
    window->tsControl->bbEmptyNormsMin->click();
    EXPECT_EQ(resultCount(), 0);
    EXPECT_EQ(sampleCount(), 3);
    EXPECT_EQ(cationCount(), 3);
    EXPECT_TRUE(dm.cdsNormsMinLinked.isEmpty());
}

TEST_F(CommandsTest, DeletingAResultOnAResultPageRemovesItFromAllResults)
{
    window->tsControl->bbCalculate->click();
    window->tsControl->bbCalculate->click();
    // Two runs gave W-2 two results. Deleting one from the Other page asks once, removes it from
    // the full result table and leaves W-2 with one.
    dm.cdsNormChem.next(); // W-2
    window->pc1->setCurrentWidget(window->tsOther);
    DbNavigator *results = window->tsOther->head->resultNavigator;
    ASSERT_NE(results->deleteButton(), nullptr);
    results->deleteButton()->click();
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Delete record?")});
    EXPECT_EQ(resultCount(), 3);
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 1);
    int remainingForW2 = 0;
    for (int row = 0; row < resultCount(); ++row)
        remainingForW2 += window->tsControl->dbgMinerals->model()->index(row, 1).data().toString()
                          == QStringLiteral("W-2");
    EXPECT_EQ(remainingForW2, 1);
}

TEST_F(CommandsTest, AnErrorOfTheRunKeepsWhatWasStoredAndTheStatusText)
{
    // Printing to a folder that does not exist fails once the first result is stored.
    QPrinter &printer = window->printerChannel().printer();
    // The first sample's result is stored before printing fails, so one result remains.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/page.pdf"));
    window->tsControl->cbPrint->setChecked(true);
    EXPECT_THROW(window->bbCalculateClick(), Error);

    EXPECT_EQ(resultCount(), 1);
    dm.cdsNormChem.next(); // the failing sample stays current: W-2 comes next
    EXPECT_EQ(dm.cdsNormChemSAMPLENUM.toString(), QStringLiteral("W-2"));
    // The status text of the failing item stays in place.
    EXPECT_EQ(window->sbMain->currentMessage(),
              QStringLiteral("CIPW-norm :   Item 1   Sample BHVO-2  -  BHVO-2"));
}

TEST_F(CommandsTest, MineralTablePathKeepsWhatIsTypedOrWhatWasThere)
{
    const QString before = settings.MineralTablePath;
    // With no answer scripted, the input ends without a path and the setting keeps its value.
    window->menu.Mineraltablepath1->trigger(); // cancelled
    EXPECT_EQ(settings.MineralTablePath, before);
    dialogs.inputAnswers = {QStringLiteral("/home/user/Results/")};
    window->menu.Mineraltablepath1->trigger();
    EXPECT_EQ(settings.MineralTablePath, QStringLiteral("/home/user/Results/"));

    // A line break would plant keys of its own in the settings file.
    dialogs.inputAnswers = {QStringLiteral("/home/user/R\n[Styles]\nChosen style=X\n")};
    // The path with line breaks is refused with one warning, and the previous path stays.
    window->menu.Mineraltablepath1->trigger();
    EXPECT_EQ(settings.MineralTablePath, QStringLiteral("/home/user/Results/"));
    EXPECT_EQ(dialogs.warnings.size(), 1);
}

TEST_F(CommandsTest, TheHiddenTestCommandShowsFourPaths)
{
    // The Test action is hidden from the menu but still runs when triggered. It shows the internal
    // files, mineral table, data sheet and template paths in that order.
    EXPECT_FALSE(window->menu.Test1->isVisible());
    window->menu.Test1->trigger();
    EXPECT_EQ(dialogs.messages,
              QStringList({settings.InternalFilesPath, settings.MineralTablePath,
                           settings.DataSheetPath, settings.TemplatePath}));
}

TEST_F(CommandsTest, PrinterSetupConfiguresThePrinterThePagesGoTo)
{
    // Printer setup hands the dialog the channel's own printer, the same one printer() leads to,
    // so pages go where setup points.
    window->menu.Printersetup1->trigger();
    ASSERT_EQ(dialogs.printerSetups.size(), 1);
    EXPECT_EQ(dialogs.printerSetups.front(), &window->printerChannel().printer());
    EXPECT_EQ(&window->printer(), &window->printerChannel());
}

TEST_F(CommandsTest, AboutShowsTheAboutBox)
{
    TAboutBox aboutBox;
    window->setAboutBox(&aboutBox);
    QString caption;
    // The about box runs modally, so a zero-delay timer fires inside its event loop. The timer
    // reads the caption and accepts the box, which lets trigger return.
    QTimer::singleShot(0, [&caption] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            box->accept();
        }
    });
    window->menu.About1->trigger();
    EXPECT_EQ(caption, QStringLiteral("About Vesks"));
}

} // namespace
} // namespace vesk::test
