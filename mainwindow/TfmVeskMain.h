#pragma once

#include "engine/NormHost.h"
#include "engine/NormState.h"
#include "import/ImportVariables.h"
#include "mainwindow/InternalFiles.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/SettingsFolderLock.h"
#include "mainwindow/StylesMenu.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/printing/PrinterChannel.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>

class QStatusBar;
class QTabWidget;
class QToolButton;

namespace vesk {

class ChemistryPage;
class ControlPage;
class MineralogyPage;
class OtherPage;
class ProjectionsPage;
class TAboutBox;
class TdmVsk;
class TemplatePage;
struct VeskSettings;

// The program's one working window: six pages over the tables, the menu and the commands.
// Creating it reads the settings; its first show loads the two internal files and builds the
// per-sample view of the results; every close writes the settings and saves each internal
// file that the start loaded. A window started while another program works on the same
// settings folder says so and closes without reading or writing any file. Each command is a
// few lines that hand the work to the functions and page objects beside this file.
class TfmVeskMain : public QMainWindow, public NormHost
{
    Q_OBJECT

public:
    TfmVeskMain(TdmVsk &dm, VeskSettings &settings, QWidget *parent = nullptr);
    ~TfmVeskMain() override;

    // The about box that Help > "&About" shows; without one the command makes its own.
    void setAboutBox(TAboutBox *aboutBox) { m_aboutBox = aboutBox; }

    // Commands, also for tests that drive the window.
    void bbCalculateClick();
    void bbEmptyNormChemClick();
    void bbEmptyNormsMinClick();
    void Exit1Click();
    void Export1Click();
    void Import1Click();
    void ImportTemplate1Click();
    void Printersetup1Click();
    void About1Click();
    void Mineraltablepath1Click();
    void Test1Click();

    // NormHost: what a norm run uses of the window.
    void setStatusText(const QString &text) override;
    bool showsStatusText() const override;
    bool printResults() const override;
    LineSink &printer() override;
    PrinterChannel &printerChannel() { return m_printer; }
    // The row range, column map and factors that the import windows share for the run.
    ImportVariables &importVariables() { return m_importVariables; }

    QTabWidget *pc1;
    ControlPage *tsControl;
    ChemistryPage *tsChemistry;
    MineralogyPage *tsMineralogy;
    ProjectionsPage *tsProjections;
    OtherPage *tsOther;
    TemplatePage *tsTemplate;
    QStatusBar *sbMain;
    QToolButton *bbExit;
    MainMenu menu;
    StylesMenu stylesMenu;

    // The window's own view of the results: those of the current sample.
    DataSource dsNormsMin;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void closeAfterFailedStart();
    void finishTyping();
    void connectCommands();
    void coverScreen();

    TdmVsk &m_dm;
    VeskSettings &m_settings;
    NormState m_state;
    PrinterChannel m_printer;
    ImportVariables m_importVariables;
    TAboutBox *m_aboutBox = nullptr;
    bool m_shown = false;
    LoadedInternalFiles m_loadedFiles;
    SettingsFolderLock m_settingsLock;
    bool m_anotherProgramRuns = false;
    // Since the status bar last showed a sample of a run; invalid when it shows none.
    QElapsedTimer m_sampleStatusShown;
};

} // namespace vesk
