/*
 * Drives the analyses and definitions import windows through scripted file dialogs: opening a
 * workbook, previewing its sheets, searching for the last row and importing rows into the data
 * module's tables. Each window asks for a file when first shown. ScriptedDialogs records the
 * requests and answers them in turn from fileAnswers, so a test sets those answers before calling
 * show. The fixture fills the settings with a data folder, From row 2, To row 3 and the starting
 * column letters. It also loads the 24 NormsFac definitions, which later tests count to see
 * whether an import replaced them.
 */
#include "import/ImportVariables.h"
#include "import/TfmSheetImport.h"
#include "import/TfmSheetImportTemplate.h"

#include "platform/Error.h"
#include "platform/workbook/Workbook.h"
#include "support/ScriptedDialogs.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk {
namespace {

const QString ExampleAnalyses = QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/example-analyses.xlsx");
const QString DefinitionsTemplate = QStringLiteral(VESK_TEST_DATA_DIR "/import/definitions-template.xlsx");
const QString Formats = QStringLiteral(VESK_TEST_DATA_DIR "/workbook/formats.xlsx");

class ImportWindowTest : public ::testing::Test
{
protected:
    ImportWindowTest()
    {
        // cdsNormChem starts open and empty. cdsNormsFac starts with the first-run definitions, 24
        // records in the POS order.
        dm.cdsNormChem.open();
        dm.cdsNormsFac.loadFromFile(QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/NormsFac.xml"));
        dm.cdsNormsFac.setIndexName(QStringLiteral("POS"));
        settings.DataSheetPath = QStringLiteral("/data/sheets/");
        settings.FromRowText = QStringLiteral("2");
        settings.ToRowText = QStringLiteral("3");
        settings.PositionColStr = QStringLiteral("B");
        settings.RequiredColStr = QStringLiteral("C");
        settings.EnteredColStr = QStringLiteral("C");
        settings.ColumnColStr = QStringLiteral("D");
        settings.FactorColStr = QStringLiteral("A");
        // The To row text of 3 is what a window shows until a search runs, as the failed-open test
        // checks.
        settings.DefaultMinimum = 0.001;
    }

    // Shows the window as the modal run does; its open dialog is answered by the script.
    static void show(SheetImportWindow &window)
    {
        // processEvents lets the first-show handling run before the test reads the window,
        // including the file request.
        window.show();
        QCoreApplication::processEvents();
    }

    test::ScriptedDialogs dialogs;
    TdmVsk dm;
    VeskSettings settings;
    ImportVariables variables;
};

TEST_F(ImportWindowTest, CancellingTheFirstOpenLeavesTheBareWindow)
{
    TfmSheetImport window(dm, settings, variables);
    show(window);

    // There is exactly one file request, aimed at the saved data folder. With no answer scripted,
    // the open is cancelled.
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].folder, QStringLiteral("/data/sheets/"));
    // The label keeps its initial text (its own object name) since no file was chosen, and the
    // preview stays a bare 4 by 4 grid.
    EXPECT_EQ(window.lFilePath->text(), QStringLiteral("lFilePath"));
    EXPECT_EQ(window.SheetData->model()->rowCount(), 4);
    EXPECT_EQ(window.SheetData->model()->columnCount(), 4);
    EXPECT_FALSE(window.pDefineRows->isVisible());
    EXPECT_FALSE(window.pDefinitions->isVisible());
    EXPECT_TRUE(window.pControl->isVisible());
    EXPECT_TRUE(window.Tabs->isVisible());

    // Cancel hides the window and ends it as rejected.
    window.bbCancel->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(ImportWindowTest, AnalysesWindowOpensPreviewsSearchesAndImports)
{
    dialogs.fileAnswers = {ExampleAnalyses};
    TfmSheetImport window(dm, settings, variables);
    // A file name set on the open dialog before show is passed on in the request.
    window.OpenDialogSprdSheet.fileName = QStringLiteral("NORMCHEM");
    show(window);

    EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("NORMCHEM"));
    // Choosing a file saves its folder, with a trailing slash, as the next data folder.
    EXPECT_EQ(settings.DataSheetPath, QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/"));
    EXPECT_EQ(window.lFilePath->text(), ExampleAnalyses);
    EXPECT_EQ(window.cbSheetName->count(), 1);
    EXPECT_TRUE(window.pDefineRows->isVisible());
    EXPECT_TRUE(window.gbDefineFields->isVisible());

    // 26 rows by 26 columns, row numbers and column letters in the headings.
    const QAbstractItemModel *preview = window.SheetData->model();
    // Rows are numbered from 1 and columns lettered from A, so index 25 is row 26 and column Z.
    ASSERT_EQ(preview->rowCount(), 26);
    ASSERT_EQ(preview->columnCount(), 26);
    EXPECT_EQ(preview->headerData(25, Qt::Vertical).toString(), QStringLiteral("26"));
    EXPECT_EQ(preview->headerData(25, Qt::Horizontal).toString(), QStringLiteral("Z"));
    // Row index 1 is sheet row 2, the first sample below the headings.
    EXPECT_EQ(preview->index(1, 0).data().toString(), QStringLiteral("BHVO-2"));
    EXPECT_EQ(window.SheetData->currentIndex(), preview->index(0, 0));

    // The search ran on the sample-number column of the first definition.
    EXPECT_EQ(window.meFromRow->text(), QStringLiteral("2"));
    // The search after opening starts at the saved From row 2 and finds row 26. The same value
    // reaches variables.ToRow.
    EXPECT_EQ(window.meToRow->text(), QStringLiteral("26"));
    EXPECT_EQ(variables.ToRow, 26);

    window.bbImport->click();
    // Rows 2 to 26 give 25 samples. A successful import closes the window as accepted.
    EXPECT_EQ(dm.cdsNormChem.recordCount(), 25);
    EXPECT_EQ(window.statusText(), QStringLiteral("Finished importing all data"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ImportWindowTest, RefusedRowsAreToldAndTheWindowCloses)
{
    dialogs.fileAnswers = {ExampleAnalyses};
    TfmSheetImport window(dm, settings, variables);
    show(window);
    // A From row after the To row is refused with one message. Nothing is imported, and the window
    // still ends as accepted.
    window.meFromRow->setText(QStringLiteral("5"));
    window.meToRow->setText(QStringLiteral("3"));
    window.bbImport->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Incorrect values entered for rows to import")});
    EXPECT_TRUE(dm.cdsNormChem.isEmpty());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ImportWindowTest, SheetChoiceFollowsTheActiveSheetAndTheCombo)
{
    dialogs.fileAnswers = {Formats, ExampleAnalyses};
    TfmSheetImport window(dm, settings, variables);
    show(window);

    // Saved with its second sheet active: that one is previewed and selected.
    ASSERT_EQ(window.cbSheetName->count(), 4);
    // Combo and tab indexes count from 0 while activeSheet counts from 1, so the second sheet is 1
    // in the widgets and 2 in the workbook.
    EXPECT_EQ(window.cbSheetName->currentIndex(), 1);
    EXPECT_EQ(window.Tabs->currentIndex(), 1);
    EXPECT_EQ(window.sheetWorkbook()->activeSheet(), 2);

    window.cbSheetName->setCurrentIndex(3); // the empty sheet: a grid without cells
    // Choosing index 3 makes sheet 4 active, and its preview has no rows.
    EXPECT_EQ(window.sheetWorkbook()->activeSheet(), 4);
    EXPECT_EQ(window.SheetData->model()->rowCount(), 0);

    window.cbSheetName->setEditText(QStringLiteral("no such sheet"));
    // A typed name that matches no sheet gives tabsIndex -1 and falls back to the first sheet,
    // which both the workbook and the tab strip then show.
    EXPECT_EQ(window.tabsIndex(), -1);
    EXPECT_EQ(window.sheetWorkbook()->activeSheet(), 1);
    EXPECT_EQ(window.Tabs->currentIndex(), 0); // the strip shows the sheet previewed

    // Another file in the same window lists only its own sheets.
    window.bbOpenSheet->click();
    EXPECT_EQ(window.cbSheetName->count(), 1);
    EXPECT_EQ(window.Tabs->count(), 1);
}

// The last row of the sheet is 1,048,575: every row down there keeps its own height, and a
// height no screen can show becomes the largest a row can have.
TEST_F(ImportWindowTest, RowsFarDownShowTheirHeights)
{
    dialogs.fileAnswers = {QStringLiteral(VESK_TEST_DATA_DIR "/import/tall-sheet.xlsx")};
    TfmSheetImport window(dm, settings, variables);
    show(window);
    // The preview has a row for every sheet row down to the last used one.
    ASSERT_EQ(window.SheetData->model()->rowCount(), 1048575);
    const QHeaderView *rows = window.SheetData->verticalHeader();
    // Heights in points become pixels at 4/3 here: 30 points give 40 pixels and 45 points give 60.
    EXPECT_EQ(rows->sectionSize(0), 40);        // 30 points
    EXPECT_EQ(rows->sectionSize(499999), 60);   // 45 points
    // Index 1048573 holds a height too large to show, so it is capped at the header's maximum.
    // Rows without a height of their own, such as row 2 and the last row, use the default.
    EXPECT_EQ(rows->sectionSize(1048573), rows->maximumSectionSize());
    EXPECT_EQ(rows->sectionSize(1048574), rows->defaultSectionSize());
    EXPECT_EQ(rows->sectionSize(2), rows->defaultSectionSize());
    // Positions add up the heights of the rows above, so the row after the 60-pixel one starts 60
    // pixels further down.
    EXPECT_EQ(rows->sectionPosition(500000), rows->sectionPosition(499999) + 60);
}

TEST_F(ImportWindowTest, AWorkbookInAFolderWithALineBreakIsRefusedWhereItIsChosen)
{
    QTemporaryDir dir;
    // The folder name holds a line break, and the file inside it is a plain copy of the example
    // analyses.
    const QString folder = dir.filePath(QStringLiteral("a\nb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(ExampleAnalyses, folder + QStringLiteral("/analyses.xlsx")));
    dialogs.fileAnswers = {folder + QStringLiteral("/analyses.xlsx")};
    TfmSheetImport window(dm, settings, variables);
    show(window);
    // The choice is refused with one warning before anything is opened: the data folder setting
    // keeps its old value and the window has no workbook.
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(settings.DataSheetPath, QStringLiteral("/data/sheets/"));
    EXPECT_EQ(window.sheetWorkbook(), nullptr);
}

TEST_F(ImportWindowTest, AFileThatCannotBeReadLeavesTheWorkbookBefore)
{
    dialogs.fileAnswers = {ExampleAnalyses, QStringLiteral(VESK_TEST_DATA_DIR "/README")};
    TfmSheetImport window(dm, settings, variables);
    show(window);
    // The second answer, a text file, makes bbOpenSheetClick throw. By then the path label shows
    // that file and the sheet list is emptied, while the preview keeps the 26 rows of the workbook
    // opened first.
    EXPECT_THROW(window.bbOpenSheetClick(), Error);
    EXPECT_EQ(window.lFilePath->text(), QStringLiteral(VESK_TEST_DATA_DIR "/README"));
    EXPECT_EQ(window.cbSheetName->count(), 0);
    EXPECT_EQ(window.SheetData->model()->rowCount(), 26);

    // A first open that fails leaves a window without workbook, whose commands do nothing.
    dialogs.fileAnswers = {QString(), QStringLiteral(VESK_TEST_DATA_DIR "/README")};
    // show takes the empty answer, so no workbook is opened. bbOpenSheetClick then takes the text
    // file and throws.
    TfmSheetImport fresh(dm, settings, variables);
    show(fresh);
    EXPECT_THROW(fresh.bbOpenSheetClick(), Error);
    EXPECT_EQ(fresh.sheetWorkbook(), nullptr);
    // With no workbook, the search keeps the To row from the settings (3) and the import adds no
    // analyses.
    fresh.sbFindLastRowClick();
    fresh.bbImportClick();
    EXPECT_EQ(fresh.meToRow->text(), QStringLiteral("3"));
    EXPECT_TRUE(dm.cdsNormChem.isEmpty());
}

TEST_F(ImportWindowTest, DefinitionsWindowImportsATemplate)
{
    dialogs.fileAnswers = {DefinitionsTemplate};
    // Lower-case letters are shown and kept as typed until an import runs.
    settings.PositionColStr = QStringLiteral("b");
    TfmSheetImportTemplate window(dm, settings, variables);
    show(window);

    EXPECT_EQ(window.ePositionCol->text(), QStringLiteral("b"));
    // The default minimum is shown in the user's locale with 5 decimals.
    EXPECT_EQ(window.eDefaultMinimum->text(), QLocale().toString(0.001, 'f', 5));
    EXPECT_EQ(window.cbSheetName->currentText(), QStringLiteral("Definitions"));
    // The search scans the position column and keeps its letters as typed.
    EXPECT_EQ(window.meToRow->text(), QStringLiteral("25"));
    EXPECT_EQ(settings.PositionColStr, QStringLiteral("b"));

    window.meToRow->setText(QStringLiteral("3"));
    // Importing rows 2 to 3 upper-cases the position letters in both field and settings, and saves
    // the To row. It also replaces the 24 first-run definitions with the 2 rows read.
    window.bbImport->click();
    EXPECT_EQ(window.ePositionCol->text(), QStringLiteral("B"));
    EXPECT_EQ(settings.PositionColStr, QStringLiteral("B"));
    EXPECT_EQ(settings.ToRowText, QStringLiteral("3"));
    // The last stored definition, from row 3, has factor 0.5 and column B.
    ASSERT_EQ(dm.cdsNormsFac.recordCount(), 2);
    dm.cdsNormsFac.last();
    EXPECT_EQ(dm.cdsNormsFacFACTOR.toDouble(), 0.5);
    EXPECT_EQ(dm.cdsNormsFacCOLUMN.toString(), QStringLiteral("B"));
    EXPECT_EQ(window.statusText(), QStringLiteral("Finished importing data definitions"));
    EXPECT_FALSE(window.isVisible()); // the To row's factor is a number

    // The next window of the run shows the row range again; a To row whose factor cell is
    // empty (the sample-number row) keeps that window open.
    dialogs.fileAnswers = {DefinitionsTemplate};
    TfmSheetImportTemplate next(dm, settings, variables);
    show(next);
    // Row 2 alone stores one definition, and the window stays open because row 2's factor cell is
    // empty.
    next.meToRow->setText(QStringLiteral("2"));
    next.bbImport->click();
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 1);
    EXPECT_TRUE(next.isVisible());
    EXPECT_EQ(next.statusText(), QStringLiteral("Finished importing data definitions"));
}

TEST_F(ImportWindowTest, DefinitionsWindowWarnsOfEveryRowThatFails)
{
    dialogs.fileAnswers = {DefinitionsTemplate};
    TfmSheetImportTemplate window(dm, settings, variables);
    show(window);
    // Rows 26 and 27 lie past the template's last filled row 25. Each gets its own warning, only
    // row 25 is stored, and the window stays open.
    window.meFromRow->setText(QStringLiteral("25"));
    window.meToRow->setText(QStringLiteral("27"));
    window.bbImport->click();
    EXPECT_EQ(dialogs.warnings, QStringList({QStringLiteral("Error importing data definitions at row 26"),
                                             QStringLiteral("Error importing data definitions at row 27")}));
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ImportWindowTest, DefinitionsFromASheetWithoutCellsStopBeforeAnythingIsStored)
{
    dialogs.fileAnswers = {Formats};
    TfmSheetImportTemplate window(dm, settings, variables);
    show(window);
    window.cbSheetName->setCurrentIndex(3); // "Empty"
    window.meFromRow->setText(QStringLiteral("7"));
    window.ePositionCol->setText(QStringLiteral("e"));
    // The empty sheet makes the import throw before anything is saved. The From row setting stays
    // 2, the letters stay lower-case and the 24 first-run definitions remain.
    EXPECT_THROW(window.bbImportClick(), Error);
    EXPECT_EQ(settings.FromRowText, QStringLiteral("2"));
    EXPECT_EQ(window.ePositionCol->text(), QStringLiteral("e"));
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 24);
}

} // namespace
} // namespace vesk
