/*
 * Runs the spreadsheet import window: a top bar with Cancel and Open, a sheet preview split from
 * the definitions panel, a row panel and a status bar. Opening asks for a file, opens it in a
 * workbook reader created once with the reader locale, fills the sheet combo and the tab strip,
 * previews the active sheet and searches for the last data row. The combo picks the previewed
 * sheet through m_tabsIndex, which ShowSheet turns into a 1-based sheet number. From each show,
 * the regions that need a workbook stay hidden until showWorkbookRegions runs after a successful
 * open.
 */
#include "import/SheetImportWindow.h"

#include "import/FindLastRow.h"
#include "import/ImportVariables.h"
#include "import/MoneyGreen.h"
#include "import/SheetPreviewModel.h"
#include "platform/Error.h"
#include "platform/workbook/Workbook.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

// Sets the object name and hands the widget back, so creation and naming fit in one expression.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Stored heights and widths to pixels: nearest integer, halves to the even neighbour. A file
// may claim any size (1e308 too): what a header cannot show is cut to its largest section.
int toPixels(double size, double factor, const QHeaderView &header)
{
    // With size 15 and factor 0.75, 15 / 0.75 = 20 pixels.
    const double pixels = std::nearbyint(size / factor);
    // Negative sizes and NaN fail this test and give 0.
    if (!(pixels >= 0))
        return 0;
    // A size such as 1e308 / factor lies far above any int, so it is cut to the header's largest
    // section before the cast.
    const int largest = header.maximumSectionSize();
    return pixels < largest ? static_cast<int>(pixels) : largest;
}

QLineEdit *rowEdit(const char *name)
{
    auto *edit = named(new QLineEdit, name);
    edit->setFixedWidth(37);
    return edit;
}

} // namespace

// m_locale is the application's default locale. The workbook reader gets readerLocale instead.
SheetImportWindow::SheetImportWindow(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                                     const QLocale &readerLocale, int definitionsHeight, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_settings(settings)
    , m_variables(variables)
    , m_locale(QLocale())
    , m_readerLocale(readerLocale)
    , m_preview(new SheetPreviewModel(this))
    , m_definitionsHeight(definitionsHeight)
{
    setWindowTitle(QStringLiteral("Import spreadsheet"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setSizeGripEnabled(true);
    resize(824, 678);
    // The window starts at the left edge of the available screen area, 20 pixels from the top.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().left(), 20);

    OpenDialogSprdSheet.filter = QStringLiteral(
        "Excel 97-2013 (*.XLS *.XLSX);;Excel 97-2003 (*.XLS);;Excel 2007-2010 (*.XLSX)");
    OpenDialogSprdSheet.defaultSuffix = QStringLiteral("XLSX");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTopBar(*layout);
    buildPreview();
    buildRowPanel();

    pDefinitions = named(new QWidget, "pDefinitions");
    m_definitionsLayout = new QVBoxLayout(pDefinitions);
    m_definitionsLayout->setContentsMargins(0, 0, 0, 0);
    gbDefineFields = named(new QGroupBox(QStringLiteral("Define fields")), "gbDefineFields");

    Splitter1 = named(new QSplitter(Qt::Vertical), "Splitter1");
    Splitter1->setHandleWidth(12);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(pSpreadSheet);
    Splitter1->addWidget(pDefinitions);
    // Handle 1 is the one between the preview and the definitions, and it exists only once both
    // widgets have been added.
    paintMoneyGreen(*Splitter1->handle(1));
    // Extra height goes to the preview, and the definitions panel keeps its share.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    layout->addWidget(Splitter1, 1);

    sbSheet = named(new QStatusBar, "sbSheet");
    sbSheet->setSizeGripEnabled(false);
    // Panel 0 is 80 pixels wide. Panel 1 is 200 and holds the text that statusText and
    // setStatusText read and write.
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel;
        m_statusPanels[i]->setFixedWidth(i == 0 ? 80 : 200);
        sbSheet->addWidget(m_statusPanels[i]);
    }
    layout->addWidget(sbSheet);

    connect(bbCancel, &QPushButton::clicked, this, &SheetImportWindow::bbCancelClick);
    connect(bbOpenSheet, &QPushButton::clicked, this, &SheetImportWindow::bbOpenSheetClick);
    connect(bbImport, &QPushButton::clicked, this, &SheetImportWindow::importClicked);
    connect(sbFindLastRow, &QToolButton::clicked, this, &SheetImportWindow::sbFindLastRowClick);
    // editTextChanged fires on every keystroke in the editable combo, and each change reselects
    // and redraws the sheet.
    connect(cbSheetName, &QComboBox::editTextChanged, this, &SheetImportWindow::cbSheetNameChange);
}

SheetImportWindow::~SheetImportWindow() = default;

void SheetImportWindow::buildTopBar(QVBoxLayout &layout)
{
    pControl = named(new QWidget, "pControl");
    pControl->setFixedHeight(33);
    auto *bar = new QHBoxLayout(pControl);
    bar->setContentsMargins(4, 2, 4, 2);
    bbCancel = named(new QPushButton(m_dm.ImageCollection1.icon(QStringLiteral("stop")), QStringLiteral("&Cancel")), "bbCancel");
    bbOpenSheet = named(new QPushButton(m_dm.ImageCollection1.icon(QStringLiteral("open_document")), QStringLiteral("&Open")), "bbOpenSheet");
    lFilePath = named(new QLabel(QStringLiteral("lFilePath")), "lFilePath");
    // Inside a dialog, push buttons are auto-default by default. Turning that off keeps Enter from
    // pressing Cancel or Open.
    bbCancel->setAutoDefault(false);
    bbOpenSheet->setAutoDefault(false);
    bar->addWidget(bbCancel);
    bar->addWidget(bbOpenSheet);
    bar->addWidget(lFilePath, 1);
    layout.addWidget(pControl);
}

void SheetImportWindow::buildPreview()
{
    pSpreadSheet = named(new QWidget, "pSpreadSheet");
    auto *area = new QGridLayout(pSpreadSheet);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);

    TabControl = named(new QTabWidget, "TabControl");
    SheetData = named(new QTableView, "SheetData");
    SheetData->setModel(m_preview);
    SheetData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SheetData->setShowGrid(true);
    SheetData->verticalHeader()->setDefaultSectionSize(18);
    SheetData->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SheetData->horizontalHeader()->setDefaultSectionSize(64);
    SheetData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    area->addWidget(TabControl, 0, 0);
    // Both widgets share grid cell 0,0, and the tab control is hidden on each show, so the table
    // fills the area.
    area->addWidget(SheetData, 0, 0); // lies over the empty tab control

    // The sheet names, for show only: the combo chooses the sheet.
    Tabs = named(new QTabBar, "Tabs");
    Tabs->setFixedHeight(21);
    Tabs->setShape(QTabBar::RoundedSouth);
    Tabs->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Disabled, so a click on a tab cannot diverge from the combo's choice.
    Tabs->setEnabled(false);
    area->addWidget(Tabs, 1, 0);
}

void SheetImportWindow::buildRowPanel()
{
    pDefineRows = named(new QWidget, "pDefineRows");
    pDefineRows->setFixedHeight(68);
    auto *panel = new QHBoxLayout(pDefineRows);
    panel->setContentsMargins(4, 2, 4, 2);

    gbDefineSheet = named(new QGroupBox(QStringLiteral("Define sheet from which to import")), "gbDefineSheet");
    cbSheetName = named(new QComboBox, "cbSheetName");
    cbSheetName->setEditable(true);
    // Typed names are never added as items, so the list always mirrors the workbook's sheets.
    cbSheetName->setInsertPolicy(QComboBox::NoInsert);
    cbSheetName->setFixedWidth(227);
    (new QHBoxLayout(gbDefineSheet))->addWidget(cbSheetName);
    panel->addWidget(gbDefineSheet);

    gbDefineRows = named(new QGroupBox(QStringLiteral("Define rows to import")), "gbDefineRows");
    auto *rows = new QHBoxLayout(gbDefineRows);
    meFromRow = rowEdit("meFromRow");
    meToRow = rowEdit("meToRow");
    auto *fromLabel = new QLabel(QStringLiteral("From row"));
    auto *toLabel = new QLabel(QStringLiteral("To row"));
    fromLabel->setBuddy(meFromRow);
    toLabel->setBuddy(meToRow);
    sbFindLastRow = named(new QToolButton, "sbFindLastRow");
    sbFindLastRow->setIcon(m_dm.ImageCollection1.icon(QStringLiteral("history_b1")));
    sbFindLastRow->setToolTip(QStringLiteral("Find end of file"));
    sbFindLastRow->setAutoRaise(true);
    auto *unreadable = new QLabel(QStringLiteral("All un-readable data will be set to zero."));
    unreadable->setAlignment(Qt::AlignCenter);
    rows->addWidget(fromLabel);
    rows->addWidget(meFromRow);
    rows->addWidget(toLabel);
    rows->addWidget(meToRow);
    rows->addWidget(sbFindLastRow);
    rows->addWidget(unreadable, 1);
    panel->addWidget(gbDefineRows, 1);

    bbImport = named(new QPushButton(m_dm.ImageCollection1.icon(QStringLiteral("redo")), QStringLiteral("&Import")), "bbImport");
    // Kept off auto-default like the top-bar buttons, so Enter in a row box does not start an
    // import.
    bbImport->setAutoDefault(false);
    panel->addWidget(bbImport);
}

void SheetImportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only
    // programmatic shows reset the window and ask for a file.
    if (!event->spontaneous())
        FormShow();
}

void SheetImportWindow::FormShow()
{
    // Hiding these regions returns the window to its empty state until a workbook opens.
    TabControl->hide();
    pDefinitions->hide(); // its splitter handle goes with it
    presetEdits();
    bbImport->setEnabled(true);
    pDefineRows->hide();
    gbDefineFields->hide();
    gbDefineRows->hide();
    // Asked once the window is on screen; an error of the open then reaches the application's
    // handler like that of any other command, and the window stays.
    QMetaObject::invokeMethod(this, &SheetImportWindow::bbOpenSheetClick, Qt::QueuedConnection);
}

void SheetImportWindow::bbOpenSheetClick()
{
    {
        // Cleared silently, so no change signal redraws the previous workbook's sheet.
        const QSignalBlocker quiet(cbSheetName);
        cbSheetName->clear();
    }
    Dialogs::FileRequest request = OpenDialogSprdSheet;
    request.folder = m_settings.DataSheetPath;
    const QString path = dialogs().openFileName(this, request);
    // An empty path means the file dialog was cancelled, so nothing changes.
    if (path.isEmpty() || refusePathWithLineBreak(this, path))
        return;
    // Stored with a trailing slash so the next file dialog opens in this folder.
    m_settings.DataSheetPath = QFileInfo(path).path() + QLatin1Char('/');
    lFilePath->setText(path);

    // The reader is created once with the reader locale and reused for every later file.
    if (!m_workbook)
        m_workbook = std::make_unique<workbook::Workbook>(m_readerLocale);
    m_workbook->open(path);

    FillSheetList();
    // The workbook's sheet numbers are 1-based and the combo and tab indices are 0-based, so sheet
    // 2 is index 1.
    m_tabsIndex = m_workbook->activeSheet() - 1;
    {
        const QSignalBlocker quiet(cbSheetName);
        // Set silently, so ShowSheet runs only once, from the explicit call below.
        cbSheetName->setCurrentIndex(m_workbook->activeSheet() - 1);
    }
    ShowSheet();
    selectFirstDataCell();
    showWorkbookRegions();
    try {
        sbFindLastRowClick();
    } catch (const Error &) {
        // The search is offered again by its button; a failure here must not spoil the open.
    }
}

void SheetImportWindow::FillSheetList()
{
    const QSignalBlocker quietCombo(cbSheetName);
    const QSignalBlocker quietTabs(Tabs);
    // Sheet i becomes tab and item i - 1 in both lists.
    while (Tabs->count() > 0)
        Tabs->removeTab(0);
    cbSheetName->clear();
    for (int sheet = 1; sheet <= m_workbook->sheetCount(); ++sheet) {
        Tabs->addTab(m_workbook->sheetName(sheet));
        cbSheetName->addItem(m_workbook->sheetName(sheet));
    }
}

void SheetImportWindow::ShowSheet()
{
    if (!sheetWorkbook())
        return;
    const int count = m_workbook->sheetCount();
    // An index outside the workbook falls back to sheet 1. With 3 sheets, index 5 and index -1 (a
    // typed name that findText cannot find) both show sheet 1.
    const int sheet = m_tabsIndex >= 0 && m_tabsIndex + 1 <= count ? m_tabsIndex + 1 : 1;
    m_workbook->setActiveSheet(sheet);
    ClearSheetGrid();
    m_preview->showActiveSheet(m_workbook.get());

    // The tab strip shows the sheet previewed, also when the sheet box names none.
    {
        const QSignalBlocker quiet(Tabs);
        Tabs->setCurrentIndex(sheet - 1);
    }

    QHeaderView *rows = SheetData->verticalHeader();
    QHeaderView *columns = SheetData->horizontalHeader();
    const auto rowPixels = [&](int row) {
        return toPixels(m_workbook->rowHeight(row), workbook::Workbook::rowHeightFactor(), *rows);
    };
    const auto columnPixels = [&](int column) {
        return toPixels(m_workbook->columnWidth(column), workbook::Workbook::columnWidthFactor(), *columns);
    };
    // Rows and columns past the data keep the sheet's defaults: taking those as the sections'
    // default leaves only the rows and columns of other sizes to resize one by one. A shown
    // header works out where every later section starts at each resize, which over a million
    // rows of differing heights takes minutes; with its updates off it only notes each size.
    rows->setDefaultSectionSize(rowPixels(m_workbook->maxRowCount()));
    columns->setDefaultSectionSize(columnPixels(m_workbook->maxColumnCount()));
    for (QHeaderView *header : {rows, columns})
        header->setUpdatesEnabled(false);
    // Workbook rows are 1-based and header sections 0-based, so row 1 sizes section 0.
    for (int r = 1; r <= m_preview->rowCount(); ++r) {
        const int height = rowPixels(r);
        if (height != rows->defaultSectionSize())
            rows->resizeSection(r - 1, height);
    }
    for (int c = 1; c <= m_preview->columnCount(); ++c) {
        const int width = columnPixels(c);
        if (width != columns->defaultSectionSize())
            columns->resizeSection(c - 1, width);
    }
    for (QHeaderView *header : {rows, columns})
        header->setUpdatesEnabled(true);
}

void SheetImportWindow::ClearSheetGrid()
{
    // The preview reads its cells from the workbook as they are painted: nothing to empty.
    SheetData->clearSelection();
}

void SheetImportWindow::cbSheetNameChange()
{
    // A name typed but not yet complete gives -1, which ShowSheet shows as sheet 1.
    m_tabsIndex = cbSheetName->findText(cbSheetName->currentText());
    ClearSheetGrid();
    ShowSheet();
}

void SheetImportWindow::bbCancelClick()
{
    reject();
}

void SheetImportWindow::sbFindLastRowClick()
{
    if (!sheetWorkbook())
        return;
    // cdsNormsFac is put on its first record before the column letters for the search are read.
    if (m_dm.cdsNormsFac.isActive())
        m_dm.cdsNormsFac.first();
    const QString letters = lastRowColumnLetters();
    // The To row box and ToRow are cleared before the search, so a bad From row leaves them empty
    // and 0, while FromRow keeps its previous value.
    meToRow->clear();
    m_variables.ToRow = 0;
    const LastRowResult found = findLastRow(*m_workbook, meFromRow->text(), letters);
    if (!found.fromRow) {
        dialogs().message(this, found.message);
        return;
    }
    m_variables.FromRow = *found.fromRow;
    m_variables.ToRow = found.toRow;
    // The box shows the found row, for example 5 when rows 4 and 5 below a From row of 3 are
    // filled.
    meToRow->setText(QString::number(found.toRow));
    selectFirstDataCell();
}

const workbook::Workbook *SheetImportWindow::sheetWorkbook() const
{
    // After a first open that failed the reader exists but holds no workbook.
    return m_workbook && m_workbook->sheetCount() > 0 ? m_workbook.get() : nullptr;
}

QString SheetImportWindow::statusText() const
{
    return m_statusPanels[1]->text();
}

void SheetImportWindow::setStatusText(const QString &text)
{
    m_statusPanels[1]->setText(text);
    // repaint paints at once, so the text shows during long work that does not return to the event
    // loop.
    sbSheet->repaint();
}

bool SheetImportWindow::selectFirstDataCell()
{
    // An empty preview leaves the selection as it is and reports false.
    if (m_preview->rowCount() < 1 || m_preview->columnCount() < 1)
        return false;
    SheetData->setCurrentIndex(m_preview->index(0, 0));
    return true;
}

void SheetImportWindow::importClicked()
{
    // The flag is set before each import, and the window closes only if it is still set after
    // bbImportClick returns.
    m_closeAfterImport = true; // the Import button's own result
    try {
        bbImportClick();
    } catch (...) {
        accept(); // the error goes on to the application's handler; the window closes
        throw;
    }
    if (m_closeAfterImport)
        accept();
}

void SheetImportWindow::showWorkbookRegions()
{
    bbImport->show();
    pDefinitions->show();
    TabControl->show();
    gbDefineFields->show();
    gbDefineRows->show();
    pDefineRows->show();
    // With a splitter 600 pixels high and a definitions height of 200, the sizes are 400 and 200.
    // At 150 pixels high, they are 0 and 200.
    const int total = Splitter1->height();
    Splitter1->setSizes({std::max(total - m_definitionsHeight, 0), m_definitionsHeight});
}

} // namespace vesk
