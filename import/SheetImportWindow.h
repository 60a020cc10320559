#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QDialog>
#include <QLocale>
#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTableView;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace vesk {

class SheetPreviewModel;
class TdmVsk;
struct ImportVariables;
struct VeskSettings;
namespace workbook {
class Workbook;
}

// What the two worksheet import windows share: when shown they ask for a workbook, list its
// sheets, preview the chosen sheet with row numbers and column letters, search the last
// filled row and offer the row range and the Import button. The windows below differ in
// their row presets, the column the last-row search scans, their fields group and their
// import. The Import button closes the window after the import unless the import keeps it
// open; Cancel closes it without importing.
class SheetImportWindow : public QDialog
{
    Q_OBJECT

public:
    ~SheetImportWindow() override;

    // The open sequence: file dialog, workbook, sheet list, preview, last-row search. A file
    // the reader cannot open throws vesk::Error; the window stays as it was, but for the
    // emptied sheet list, the path label and the remembered folder.
    void bbOpenSheetClick();
    void FillSheetList();
    void ShowSheet();
    void ClearSheetGrid();
    void cbSheetNameChange();
    void bbCancelClick();
    void sbFindLastRowClick();
    // The window's import, run by the Import button.
    virtual void bbImportClick() = 0;

    // The open workbook; nullptr until a file has been opened.
    const workbook::Workbook *sheetWorkbook() const;
    // The index of the previewed sheet in the tab strip; -1 when the combo names no sheet.
    int tabsIndex() const { return m_tabsIndex; }
    // The text of the status bar's second panel (the imports' closing messages).
    QString statusText() const;

    // The open dialog: the main window sets the name it proposes.
    Dialogs::FileRequest OpenDialogSprdSheet;

    QWidget *pControl;
    QPushButton *bbCancel;
    QPushButton *bbOpenSheet;
    QLabel *lFilePath;
    QWidget *pSpreadSheet;
    QTabWidget *TabControl;
    QTableView *SheetData;
    QTabBar *Tabs;
    QSplitter *Splitter1;
    QWidget *pDefinitions;
    QWidget *pDefineRows;
    QGroupBox *gbDefineSheet;
    QComboBox *cbSheetName;
    QGroupBox *gbDefineRows;
    QLineEdit *meFromRow;
    QLineEdit *meToRow;
    QToolButton *sbFindLastRow;
    QPushButton *bbImport;
    QGroupBox *gbDefineFields;
    QStatusBar *sbSheet;

protected:
    // readerLocale: the separators with which the workbook reader shows numbers.
    SheetImportWindow(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                      const QLocale &readerLocale, int definitionsHeight, QWidget *parent);

    void showEvent(QShowEvent *event) override;

    // Fills the row edits (and the window's own edits) as the window opens.
    virtual void presetEdits() = 0;
    // The column letters of the column that the last-row search scans.
    virtual QString lastRowColumnLetters() = 0;

    // The import's closing message, painted at once.
    void setStatusText(const QString &text);
    // The import decided that the window stays open.
    void keepOpenAfterImport() { m_closeAfterImport = false; }
    // Moves the preview's selection to its first data cell; false when it has none.
    bool selectFirstDataCell();
    QVBoxLayout *definitionsLayout() const { return m_definitionsLayout; }

    TdmVsk &m_dm;
    VeskSettings &m_settings;
    ImportVariables &m_variables;
    // The user's regional settings.
    QLocale m_locale;
    QLocale m_readerLocale;

private:
    void FormShow();
    void importClicked();
    void showWorkbookRegions();
    void buildTopBar(QVBoxLayout &layout);
    void buildPreview();
    void buildRowPanel();

    std::unique_ptr<workbook::Workbook> m_workbook;
    SheetPreviewModel *m_preview;
    QLabel *m_statusPanels[2];
    QVBoxLayout *m_definitionsLayout;
    int m_tabsIndex = -1;
    int m_definitionsHeight;
    bool m_closeAfterImport = true;
};

} // namespace vesk
