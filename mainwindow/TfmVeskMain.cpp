#include "mainwindow/TfmVeskMain.h"

#include "import/TfmSheetImport.h"
#include "import/TfmSheetImportTemplate.h"
#include "mainwindow/Calculation.h"
#include "mainwindow/ChemistryPage.h"
#include "mainwindow/ControlPage.h"
#include "mainwindow/InternalFiles.h"
#include "mainwindow/MineralogyPage.h"
#include "mainwindow/OtherPage.h"
#include "mainwindow/ProjectionsPage.h"
#include "mainwindow/ResultsExport.h"
#include "mainwindow/SettingsCommands.h"
#include "mainwindow/TAboutBox.h"
#include "mainwindow/TableEmptying.h"
#include "mainwindow/TemplatePage.h"
#include "mainwindow/VeskApplication.h"
#include "mainwindow/VeskIniFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/styles/StyleManager.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace vesk {

TfmVeskMain::TfmVeskMain(TdmVsk &dm, VeskSettings &settings, QWidget *parent)
    : QMainWindow(parent)
    , menu(*menuBar())
    , stylesMenu(*menu.Styles1, settings, dm.ChosenStyle)
    , dsNormsMin(&dm.cdsNormsMinLinked)
    , m_dm(dm)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fmVeskMain"));
    setWindowTitle(QStringLiteral("Normative mineral calculations"));
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto *toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    bbExit = new QToolButton(toolBar);
    bbExit->setObjectName(QStringLiteral("bbExit"));
    bbExit->setText(QStringLiteral("E&xit"));
    bbExit->setIcon(dm.ImageCollection1.icon(QStringLiteral("stop")));
    bbExit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addWidget(bbExit);

    pc1 = new QTabWidget(this);
    pc1->setObjectName(QStringLiteral("pc1"));
    pc1->addTab(tsControl = new ControlPage(dm), QStringLiteral("Control"));
    pc1->addTab(tsChemistry = new ChemistryPage(dm), QStringLiteral("Chemistry"));
    pc1->addTab(tsMineralogy = new MineralogyPage(dm, dsNormsMin), QStringLiteral("Normative Mineralogy"));
    pc1->addTab(tsProjections = new ProjectionsPage(dm, dsNormsMin), QStringLiteral("Projections"));
    pc1->addTab(tsOther = new OtherPage(dm, dsNormsMin), QStringLiteral("Other"));
    pc1->addTab(tsTemplate = new TemplatePage(dm), QStringLiteral("Template"));
    setCentralWidget(pc1);

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    setStatusBar(sbMain);

    connectCommands();
    coverScreen();
    FormCreate();
}

TfmVeskMain::~TfmVeskMain() = default;

void TfmVeskMain::coverScreen()
{
    // The window opens maximised; where no window manager maximises it, it still covers its
    // screen but for a narrow margin instead of shrinking to its smallest layout.
    const QScreen *screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const int margin = std::min(available.width(), available.height()) / 50;
    setGeometry(available.adjusted(margin, margin, -margin, -margin));
}

void TfmVeskMain::connectCommands()
{
    connect(bbExit, &QToolButton::clicked, this, &QWidget::close);
    connect(tsControl->bbCalculate, &QPushButton::clicked, this, &TfmVeskMain::bbCalculateClick);
    connect(tsControl->bbEmptyNormChem, &QPushButton::clicked, this,
            &TfmVeskMain::bbEmptyNormChemClick);
    connect(tsControl->bbEmptyNormsMin, &QPushButton::clicked, this,
            &TfmVeskMain::bbEmptyNormsMinClick);
    connect(menu.Exit1, &QAction::triggered, this, &TfmVeskMain::Exit1Click);
    connect(menu.Printersetup1, &QAction::triggered, this, &TfmVeskMain::Printersetup1Click);
    connect(menu.About1, &QAction::triggered, this, &TfmVeskMain::About1Click);
    connect(menu.Mineraltablepath1, &QAction::triggered, this,
            &TfmVeskMain::Mineraltablepath1Click);
    connect(menu.Test1, &QAction::triggered, this, &TfmVeskMain::Test1Click);
    connect(menu.Export1, &QAction::triggered, this, &TfmVeskMain::Export1Click);
    connect(menu.Import1, &QAction::triggered, this, &TfmVeskMain::Import1Click);
    connect(menu.ImportTemplate1, &QAction::triggered, this, &TfmVeskMain::ImportTemplate1Click);
}

// --- start-up and shutdown ------------------------------------------------------------------

void TfmVeskMain::FormCreate()
{
    GetIniFile(m_settings, m_dm.ChosenStyle);
    StyleManager::trySetStyle(m_settings.StyleName);
    stylesMenu.fill();
}

void TfmVeskMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfmVeskMain::FormShow()
{
    pc1->setCurrentWidget(tsControl);
    m_settings.FromRowText = QStringLiteral("2");
    m_settings.ToRowText = QStringLiteral("3");
    GetIniFile(m_settings, m_dm.ChosenStyle);
    if (!m_settingsLock.acquire(m_settings.SettingsFolder)) {
        m_anotherProgramRuns = true;
        dialogs().warning(this, QStringLiteral("Vesk is already running with the settings in ")
                                    + m_settings.SettingsFolder);
        QMetaObject::invokeMethod(this, &TfmVeskMain::closeAfterFailedStart,
                                  Qt::QueuedConnection);
        return;
    }
    try {
        if (!CheckInternalFiles(m_dm, m_settings, this)) {
            // The window cannot close while it is still being shown; it closes as soon as
            // the event loop runs, which ends the program.
            QMetaObject::invokeMethod(this, &TfmVeskMain::closeAfterFailedStart,
                                      Qt::QueuedConnection);
            return;
        }
        LoadInternalFiles(m_dm, m_loadedFiles);
        m_dm.buildLinkedResultsView();
        dsNormsMin.setDataset(&m_dm.cdsNormsMinLinked);
    } catch (...) {
        // A file that exists but cannot be read leaves the window open with what was loaded;
        // the user is told why, instead of finding the samples silently missing.
        VeskApplication::showCurrentException();
    }
}

void TfmVeskMain::closeAfterFailedStart()
{
    try {
        close();
    } catch (...) {
        // The settings could not be written: the window stays open without tables, as
        // after any close whose settings write failed.
        VeskApplication::showCurrentException();
    }
}

void TfmVeskMain::closeEvent(QCloseEvent *event)
{
    // Refused until the handler has run through, so that a failed settings write keeps the
    // window open and saves nothing.
    event->ignore();
    finishTyping();
    FormClose();
    event->accept();
}

void TfmVeskMain::finishTyping()
{
    // A field edit or grid cell hands what was typed to its table when it loses the focus;
    // a command from the menu or the close box takes no focus, so it is taken here.
    if (QWidget *typing = focusWidget())
        typing->clearFocus();
}

void TfmVeskMain::FormClose()
{
    // The files belong to the program that runs on them.
    if (m_anotherProgramRuns)
        return;
    SetIniFile(m_settings);
    SaveInternalFiles(m_dm, m_settings, m_loadedFiles);
}

void TfmVeskMain::Exit1Click()
{
    if (!m_anotherProgramRuns)
        SetIniFile(m_settings);
    close();
}

// --- commands --------------------------------------------------------------------------------

void TfmVeskMain::bbCalculateClick()
{
    CalculationOptions options;
    options.recalculateTo100 = tsControl->cbRecalculate100->isChecked();
    if (tsControl->rbCIPW->isChecked())
        options.normTypeCode = '0';
    else if (tsControl->rbMesoPx->isChecked())
        options.normTypeCode = '1';
    else if (tsControl->rbMesoHb->isChecked())
        options.normTypeCode = '2';
    RunCalculation(options, m_state, m_dm, *this);
}

void TfmVeskMain::bbEmptyNormChemClick()
{
    EmptySamples(m_dm);
}

void TfmVeskMain::bbEmptyNormsMinClick()
{
    EmptyResults(m_dm);
}

void TfmVeskMain::Export1Click()
{
    finishTyping();
    ExportResults(m_dm, m_settings, this);
}

void TfmVeskMain::Printersetup1Click()
{
    dialogs().printerSetup(this, m_printer.printer());
}

void TfmVeskMain::About1Click()
{
    if (m_aboutBox != nullptr) {
        m_aboutBox->exec();
        return;
    }
    TAboutBox box(this);
    box.exec();
}

// Each use gets a fresh window, freed after its modal run; its result is not used.
void TfmVeskMain::Import1Click()
{
    const auto window = std::make_unique<TfmSheetImport>(m_dm, m_settings, m_importVariables, this);
    window->OpenDialogSprdSheet.fileName = QStringLiteral("NORMCHEM");
    window->exec();
}

void TfmVeskMain::ImportTemplate1Click()
{
    const auto window = std::make_unique<TfmSheetImportTemplate>(m_dm, m_settings, m_importVariables, this);
    window->OpenDialogSprdSheet.fileName = QStringLiteral("NORMFAC");
    window->exec();
}

void TfmVeskMain::Mineraltablepath1Click()
{
    EditMineralTablePath(m_settings, this);
}

void TfmVeskMain::Test1Click()
{
    ShowSettingsPaths(m_settings, this);
}

// --- NormHost --------------------------------------------------------------------------------

void TfmVeskMain::setStatusText(const QString &text)
{
    // The run holds the event loop, so the status bar is painted here and now. (The run
    // clears the floating-point flags after this call: painting is never charged to a sample.)
    sbMain->showMessage(text);
    sbMain->repaint();
    if (text.isEmpty())
        m_sampleStatusShown.invalidate();
    else
        m_sampleStatusShown.start();
}

bool TfmVeskMain::showsStatusText() const
{
    // Painting the status bar takes 20 to 80 us, a hundred times a sample's calculation: a
    // run shows its first sample at once and then the current one ten times a second.
    constexpr qint64 RepaintIntervalMs = 100;
    return !m_sampleStatusShown.isValid() || m_sampleStatusShown.hasExpired(RepaintIntervalMs);
}

bool TfmVeskMain::printResults() const
{
    return tsControl->cbPrint->isChecked();
}

LineSink &TfmVeskMain::printer()
{
    return m_printer;
}

} // namespace vesk
