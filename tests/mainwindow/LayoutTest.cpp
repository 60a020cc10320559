/*
 * Checks how the started main window is laid out. It covers the order of its pages and menu items,
 * the columns of its grids, which edits on each page accept input, and the navigators with their
 * tooltips. It also checks the window's opening size, that the template grid's texts fit, and the
 * About box icon.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ChemistryPage.h"
#include "mainwindow/ControlPage.h"
#include "mainwindow/MineralogyPage.h"
#include "mainwindow/OtherPage.h"
#include "mainwindow/ProjectionsPage.h"
#include "mainwindow/ResultPageHead.h"
#include "mainwindow/TAboutBox.h"
#include "mainwindow/TemplatePage.h"
#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/dbcontrols/DbGridModel.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "platform/styles/StyleManager.h"
#include "support/GridTextsFit.h"
#include "tables/TableFieldNames.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace vesk::test {
namespace {

class LayoutTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeInternalFiles();
        start();
    }

    // Returns the horizontal header caption of each model column, in column order.
    static QStringList columnsOf(const DbGrid *grid)
    {
        QStringList names;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            names << grid->model()->headerData(column, Qt::Horizontal).toString();
        return names;
    }

    // The fields of a page's edits in layout order, split by whether they can be edited.
    static QStringList fieldsOf(const QWidget *page, bool editable)
    {
        QStringList names;
        for (const DbEdit *edit : page->findChildren<DbEdit *>()) {
            // A field is kept when its read-only flag is the opposite of editable, so true
            // collects the editable edits and false the read-only ones.
            if (edit->isReadOnly() != editable)
                names << edit->fieldName();
        }
        return names;
    }
};

TEST_F(LayoutTest, PagesInOrder)
{
    QStringList captions;
    for (int page = 0; page < window->pc1->count(); ++page)
        captions << window->pc1->tabText(page);
    EXPECT_EQ(captions, QStringList({QStringLiteral("Control"), QStringLiteral("Chemistry"),
                                     QStringLiteral("Normative Mineralogy"),
                                     QStringLiteral("Projections"), QStringLiteral("Other"),
                                     QStringLiteral("Template")}));
    EXPECT_EQ(window->bbExit->text(), QStringLiteral("E&xit"));
}

TEST_F(LayoutTest, MenuInOrder)
{
    QStringList items;
    for (QAction *top : window->menuBar()->actions()) {
        items << top->text();
        if (top->menu() != nullptr) {
            for (QAction *item : top->menu()->actions())
                items << QStringLiteral("  ") + (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
    }
    // Separators appear as "-" and submenu items are indented by two spaces.
    QStringList expected({QStringLiteral("&File"), QStringLiteral("  Import data definitions"),
                          QStringLiteral("  &Import"), QStringLiteral("  -"),
                          QStringLiteral("  &Export results"), QStringLiteral("  -"),
                          QStringLiteral("  Printer se&tup"), QStringLiteral("  -"),
                          QStringLiteral("  E&xit"), QStringLiteral("&Options"),
                          QStringLiteral("  &Mineral table path"), QStringLiteral("&Styles")});
    // The Styles submenu lists whatever StyleManager reports, so its expected items come from the
    // same call.
    for (const QString &style : StyleManager::styleNames())
        expected << QStringLiteral("  ") + style;
    expected << QStringLiteral("&Help") << QStringLiteral("  &About") << QStringLiteral("&Test");
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(window->menu.Import1->isEnabled());
    EXPECT_TRUE(window->menu.ImportTemplate1->isEnabled());
    EXPECT_TRUE(window->menu.Export1->isEnabled());
}

TEST_F(LayoutTest, GridColumnsAndEditRights)
{
    QStringList sampleColumns{QStringLiteral("SAMPLENUM")};
    sampleColumns << TableFieldNames::analysis() << QStringLiteral("TOTAL");
    EXPECT_EQ(columnsOf(window->tsControl->dbgChemistry), sampleColumns);

    QStringList resultColumns{QStringLiteral("NORMTYPE"), QStringLiteral("SAMPLENUM")};
    resultColumns << TableFieldNames::results();
    // The results grid must not show a GROUPNAME column.
    EXPECT_EQ(columnsOf(window->tsControl->dbgMinerals), resultColumns) << "no GROUPNAME";

    EXPECT_EQ(columnsOf(window->tsTemplate->DBGrid1),
              QStringList({QStringLiteral("POS"), QStringLiteral("REQUIRED"),
                           QStringLiteral("ENTERED"), QStringLiteral("FACTOR"),
                           QStringLiteral("COLUMN"), QStringLiteral("COLUMNNO")}));
    // Both grids that take input have writable models.
    for (const DbGrid *grid : {window->tsControl->dbgChemistry, window->tsTemplate->DBGrid1})
        EXPECT_FALSE(grid->gridModel()->isReadOnly());
}

TEST_F(LayoutTest, FieldsAndEditRightsOfEachPage)
{
    // Chemistry: the sample number, 23 analysis values and TOTAL editable; cations read-only.
    QStringList chemistry = fieldsOf(window->tsChemistry, true);
    // The count is the sample number plus 23 analysis values plus TOTAL, the 25 given in the
    // comment above.
    EXPECT_EQ(chemistry.size(), 25);
    EXPECT_TRUE(chemistry.contains(QStringLiteral("H2OM")));
    QStringList cations = fieldsOf(window->tsChemistry, false);
    // Both lists are sorted, so the comparison ignores layout order.
    cations.sort();
    QStringList expectedCations = TableFieldNames::cations();
    expectedCations << QStringLiteral("TOTAL");
    expectedCations.sort();
    EXPECT_EQ(cations, expectedCations);

    // Normative Mineralogy: 47 weight-norm values and the sample number, all read-only.
    EXPECT_TRUE(fieldsOf(window->tsMineralogy, true).isEmpty());
    const QStringList mineralogy = fieldsOf(window->tsMineralogy, false);
    // The count is the 47 weight-norm fields plus SAMPLENUM.
    EXPECT_EQ(mineralogy.size(), 48);
    for (const QString &field : mineralogy)
        EXPECT_TRUE(field == QStringLiteral("SAMPLENUM") || field.startsWith(u'W')) << field.toStdString();

    // Projections and Other: every field editable.
    EXPECT_TRUE(fieldsOf(window->tsProjections, false).isEmpty());
    EXPECT_EQ(fieldsOf(window->tsProjections, true).size(), 1 + 30);
    EXPECT_TRUE(fieldsOf(window->tsOther, false).isEmpty());
    EXPECT_EQ(fieldsOf(window->tsOther, true).size(), 1 + 19 + 4);
}

TEST_F(LayoutTest, NavigatorsAndTheirHints)
{
    // Both Control page navigators offer a delete button.
    EXPECT_NE(window->tsControl->dbnChemistry->deleteButton(), nullptr);
    EXPECT_NE(window->tsControl->dbnMineralogy->deleteButton(), nullptr);
    // The Control navigator's buttons carry no hint, while the Chemistry page navigator's buttons
    // do.
    EXPECT_TRUE(window->tsControl->dbnChemistry->firstButton()->toolTip().isEmpty());
    EXPECT_EQ(window->tsChemistry->DBNavigator1->nextButton()->toolTip(), QStringLiteral("Next record"));
    for (const ResultPageHead *head : {window->tsMineralogy->head, window->tsProjections->head,
                                       window->tsOther->head}) {
        // On each result page, samples can only be stepped through, while result records can also
        // be deleted.
        EXPECT_EQ(head->sampleNavigator->deleteButton(), nullptr);
        ASSERT_NE(head->resultNavigator->deleteButton(), nullptr);
        EXPECT_EQ(head->resultNavigator->deleteButton()->toolTip(), QStringLiteral("Delete record"));
    }
    EXPECT_EQ(window->tsMineralogy->head->sampleNavigator->toolTip(), QStringLiteral("Move to sample"));
}

TEST_F(LayoutTest, OpensCoveringItsScreenWhereNoWindowManagerMaximisesIt)
{
    // A second window is built but not shown or resized, to check its own starting geometry.
    TfmVeskMain opened(dm, settings);
    const QRect available = opened.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(opened.geometry()));
    // Integer arithmetic: for an available width of 1920 the window must be at least 1728 wide.
    EXPECT_GE(opened.width(), available.width() * 9 / 10);
    EXPECT_GE(opened.height(), available.height() * 9 / 10);
}

TEST_F(LayoutTest, TemplateGridShowsEveryDefinitionWholeAtTheWindowFontAndAt11Points)
{
    // The Template page is made current so its grid is laid out before the check.
    window->pc1->setCurrentWidget(window->tsTemplate);
    ASSERT_GT(window->tsTemplate->DBGrid1->model()->rowCount(), 0);
    expectGridTextsFit(*window->tsTemplate->DBGrid1);
    // The same check is repeated at an 11-point Arial font.
    window->setFont(QFont(QStringLiteral("Arial"), 11));
    expectGridTextsFit(*window->tsTemplate->DBGrid1);
}

TEST_F(LayoutTest, TheAboutBoxShowsTheProgramsOwnIcon)
{
    TAboutBox aboutBox;
    const auto *icon = aboutBox.findChild<QLabel *>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    const QImage drawn(QStringLiteral(VESK_SOURCE_DIR "/resources/icons/vesk-48.png"));
    ASSERT_FALSE(drawn.isNull());
    // The label's pixmap is converted to the file image's format, so that only the pixels are
    // compared.
    EXPECT_EQ(icon->pixmap().toImage().convertToFormat(drawn.format()), drawn);
}

} // namespace
} // namespace vesk::test
