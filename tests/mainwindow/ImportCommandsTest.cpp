/*
 * Tests that the Import and Import data definitions menu commands each open a new modal import
 * window and free it when done. Since the modal window blocks the menu trigger, a polling timer
 * answers whichever import window is up and records its class.
 */
#include "MainWindowFixture.h"

#include "import/SheetImportWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace vesk::test {
namespace {

// Answers the import window that the menu shows modally: Import once it has a workbook,
// Cancel when its open dialog was cancelled. Remembers the kind of window it saw.
class ModalImportAnswer
{
public:
    ModalImportAnswer()
    {
        // The timer fires inside the modal window's own event loop, which is the only place the
        // blocked trigger can be answered from.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *window = qobject_cast<SheetImportWindow *>(QApplication::activeModalWidget());
            // The timer ignores ticks when no import window is modal or it is not yet shown.
            if (window == nullptr || !window->isVisible())
                return;
            // The runtime class name tells the plain import window from the template one.
            seen << QString::fromLatin1(window->metaObject()->className());
            (window->sheetWorkbook() != nullptr ? window->bbImport : window->bbCancel)->click();
        });
        m_timer.start();
    }

    QStringList seen;

private:
    QTimer m_timer;
};

TEST_F(MainWindowTest, ImportCommandsShowAFreshModalWindowAndFreeIt)
{
    writeInternalFiles();
    start();
    const int samplesBefore = dm.cdsNormChem.recordCount();
    ModalImportAnswer answer;

    dialogs.fileAnswers = {QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/example-analyses.xlsx")};
    window->menu.Import1->trigger();
    // This command asks for the NORMFAC file rather than NORMCHEM.
    window->menu.ImportTemplate1->trigger(); // its open dialog is cancelled
    window->menu.Import1->trigger();

    ASSERT_EQ(dialogs.fileRequests.size(), 3);
    EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("NORMCHEM"));
    EXPECT_EQ(dialogs.fileRequests[1].fileName, QStringLiteral("NORMFAC"));
    EXPECT_EQ(dialogs.fileRequests[2].fileName, QStringLiteral("NORMCHEM"));
    EXPECT_EQ(answer.seen, QStringList({QStringLiteral("vesk::TfmSheetImport"),
                                        QStringLiteral("vesk::TfmSheetImportTemplate"),
                                        QStringLiteral("vesk::TfmSheetImport")}));
    // Only the imported samples from the example workbook, 25 in all, are added to the sample
    // table.
    EXPECT_EQ(dm.cdsNormChem.recordCount(), samplesBefore + 25);
    // No import window is left as a child of the main window, so each one was freed.
    EXPECT_TRUE(window->findChildren<SheetImportWindow *>().isEmpty());
}

} // namespace
} // namespace vesk::test
