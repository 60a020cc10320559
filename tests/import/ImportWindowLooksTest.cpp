/*
 * Checks how the two sheet import windows look under every style that StyleManager offers. The
 * splitter handle must keep its fixed green, and the help notes must be painted in their palette's
 * base colour with readable text. The definitions grid must show its texts whole, both at the
 * window font and at 11 points. The fixture gives both windows scripted dialogs and a data module
 * with the NormsFac definitions loaded and indexed by POS.
 */
#include "import/ImportVariables.h"
#include "import/TfmSheetImport.h"
#include "import/TfmSheetImportTemplate.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/styles/StyleManager.h"
#include "support/Contrast.h"
#include "support/GridTextsFit.h"
#include "support/ScriptedDialogs.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSplitter>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

class ImportWindowLooksTest : public ::testing::Test
{
protected:
    ImportWindowLooksTest()
    {
        dm.cdsNormsFac.loadFromFile(QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/NormsFac.xml"));
        dm.cdsNormsFac.setIndexName(QStringLiteral("POS"));
    }
    // The chosen style is global, so each test returns to the system style; otherwise later tests
    // would start in the last style tried.
    void TearDown() override { StyleManager::setStyle(StyleManager::systemStyleName); }

    ScriptedDialogs dialogs;
    TdmVsk dm;
    VeskSettings settings;
    ImportVariables variables;
};

TEST_F(ImportWindowLooksTest, HelpNotesReadAndSplittersStayMoneyGreenInEveryLook)
{
    TfmSheetImport analyses(dm, settings, variables);
    TfmSheetImportTemplate definitions(dm, settings, variables);
    analyses.show();
    // Lets the pending show and style events run before anything is grabbed.
    QCoreApplication::processEvents();
    analyses.pDefinitions->show(); // as after a workbook is opened
    const QColor moneyGreen(0xC0, 0xDC, 0xC0);
    for (const QString &look : StyleManager::styleNames()) {
        StyleManager::setStyle(look);
        QCoreApplication::processEvents();
        // The splitter handle as the window paints it, not as a picture of the handle alone.
        const QImage window = analyses.grab().toImage();
        // The handle is sampled 4 pixels in and half way down, mapped into the window's
        // coordinates, so it is read as painted inside the whole-window grab.
        const QWidget *handle = analyses.Splitter1->handle(1);
        EXPECT_EQ(window.pixelColor(handle->mapTo(&analyses, QPoint(4, handle->height() / 2))), moneyGreen)
            << look.toStdString();
        for (QPlainTextEdit *memo : {analyses.Memo1, definitions.Memo1}) {
            SCOPED_TRACE(look.toStdString() + ", " + memo->window()->objectName().toStdString());
            const QPalette palette = memo->palette();
            // The note is painted in the colours of its palette (no style sheet paints over
            // them), and its text stands out from its background.
            memo->resize(240, 160);
            // The viewport gets a fixed size first, so the sampled point (centred, 4 pixels above
            // the bottom) lies inside it.
            const QImage painted = memo->viewport()->grab().toImage();
            EXPECT_EQ(painted.pixelColor(painted.width() / 2, painted.height() - 4),
                      palette.color(QPalette::Base));
            // Text and base colours must differ by a contrast ratio of at least 4.5 to 1.
            EXPECT_GE(contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5);
        }
    }
}

TEST_F(ImportWindowLooksTest, DefinitionsGridShowsItsHeadingsAndValuesWholeAtTheWindowFontAndAt11Points)
{
    TfmSheetImport window(dm, settings, variables);
    // The grid inherits the window's font, so setting 11 points on the window must reach the grid,
    // and the columns must still fit their headings and values.
    EXPECT_EQ(window.DBGrid1->font(), window.font()) << "the grid keeps the window's font";
    expectGridTextsFit(*window.DBGrid1);
    window.setFont(QFont(QStringLiteral("Arial"), 11));
    EXPECT_EQ(window.DBGrid1->font().pointSize(), 11);
    expectGridTextsFit(*window.DBGrid1);
}

} // namespace
} // namespace vesk::test
