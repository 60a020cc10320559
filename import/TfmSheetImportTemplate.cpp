/*
 * Builds the definitions import window. Five narrow edits name the worksheet columns for position,
 * required variable, entered variable, column and factor, and they sit beside a help text. A
 * splitter puts a default-minimum group to their right. When the window is shown, the row edits
 * and the five column edits are filled from the settings, and the default minimum is shown in the
 * user's number format. The last-row search scans the position column and stores its letters in
 * the settings. Import upper-cases the five edits and runs the definitions import on the open
 * workbook. When the last conversion fails, the window is kept open.
 */
#include "import/TfmSheetImportTemplate.h"

#include "import/DefinitionsImport.h"
#include "import/MoneyGreen.h"
#include "import/UpperCaseLetters.h"
#include "platform/Error.h"
#include "tables/VeskSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace vesk {

namespace {

const QStringList MemoLines{
    QStringLiteral("First parameter must provide details for:"),
    QStringLiteral("  SampleNo (position = zero)"),
    QStringLiteral("  "),
    QStringLiteral("Required variable and Entered variables "),
    QStringLiteral("must provide text names"),
    QString(),
    QStringLiteral("All variables other than the SampleNo "),
    QStringLiteral("must have numeric factor values"),
};

// All five column edits share this fixed width of 30 pixels, and each takes its object name from
// name.
QLineEdit *columnEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(30);
    return edit;
}

} // namespace

TfmSheetImportTemplate::TfmSheetImportTemplate(TdmVsk &dm, VeskSettings &settings,
                                               ImportVariables &variables, QWidget *parent)
    // Factors are read with a point as decimal separator whatever the user's settings, so the
    // reader shows numbers with a point: a factor cell holding 0.5 must not become 1.0 for a
    // user whose settings write "0,5".
    : SheetImportWindow(dm, settings, variables, QLocale::c(), 300, parent)
    , ePositionCol(columnEdit("ePositionCol"))
    , eRequiredCol(columnEdit("eRequiredCol"))
    , eEnteredCol(columnEdit("eEnteredCol"))
    , eColumnCol(columnEdit("eColumnCol"))
    , eFactorCol(columnEdit("eFactorCol"))
{
    setObjectName(QStringLiteral("fmSheetImportTemplate"));

    Memo1 = helpMemo(MemoLines);
    Memo1->setFrameShape(QFrame::NoFrame);

    auto *fields = new QHBoxLayout(gbDefineFields);
    fields->addWidget(buildColumnEdits());
    fields->addWidget(Memo1, 1);
    gbDefineFields->setFixedWidth(400);

    gbDefaults = new QGroupBox(QStringLiteral("Default values"));
    gbDefaults->setObjectName(QStringLiteral("gbDefaults"));
    eDefaultMinimum = new QLineEdit;
    eDefaultMinimum->setObjectName(QStringLiteral("eDefaultMinimum"));
    eDefaultMinimum->setFixedWidth(105);
    auto *defaults = new QFormLayout(gbDefaults);
    defaults->addRow(QStringLiteral("Default minimum"), eDefaultMinimum);

    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(8);
    Splitter2->addWidget(gbDefineFields);
    Splitter2->addWidget(gbDefaults);
    // Handle 1 is the one between the fields group and the defaults group.
    paintMoneyGreen(*Splitter2->handle(1));
    // Extra width goes to the defaults group, while the fields group keeps its fixed 400 pixels.
    Splitter2->setStretchFactor(1, 1);

    definitionsLayout()->addWidget(pDefineRows);
    definitionsLayout()->addWidget(Splitter2, 1);
}

QWidget *TfmSheetImportTemplate::buildColumnEdits()
{
    auto *box = new QWidget;
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    // This first row has no label; its "Column" text heads the edits below it.
    form->addRow(QString(), new QLabel(QStringLiteral("Column")));
    form->addRow(QStringLiteral("Position"), ePositionCol);
    form->addRow(QStringLiteral("Required variable"), eRequiredCol);
    form->addRow(QStringLiteral("Entered variable"), eEnteredCol);
    form->addRow(QStringLiteral("Column (character)"), eColumnCol);
    form->addRow(QStringLiteral("Conversion factor"), eFactorCol);
    return box;
}

void TfmSheetImportTemplate::presetEdits()
{
    // The row range and all five letters come from the settings, so the window opens with the
    // values held there.
    meFromRow->setText(m_settings.FromRowText);
    meToRow->setText(m_settings.ToRowText);
    ePositionCol->setText(m_settings.PositionColStr);
    eRequiredCol->setText(m_settings.RequiredColStr);
    eEnteredCol->setText(m_settings.EnteredColStr);
    eColumnCol->setText(m_settings.ColumnColStr);
    eFactorCol->setText(m_settings.FactorColStr);
    // Shown only: nothing reads the edit back.
    QLocale shown = m_locale;
    // Group separators are left out and five decimals are used. For example, 1234.5 shows as
    // "1234,50000" for a user whose decimal separator is a comma.
    shown.setNumberOptions(QLocale::OmitGroupSeparator);
    eDefaultMinimum->setText(shown.toString(m_settings.DefaultMinimum, 'f', 5));
}

QString TfmSheetImportTemplate::lastRowColumnLetters()
{
    m_settings.PositionColStr = ePositionCol->text(); // kept as typed, also if cancelled later
    return ePositionCol->text();
}

void TfmSheetImportTemplate::bbImportClick()
{
    if (!sheetWorkbook())
        return; // the button shows only once a workbook is open
    // A sheet without a first data cell leaves nothing to import; this case throws rather than
    // returning quietly.
    if (!selectFirstDataCell())
        throw Error(QStringLiteral("The sheet holds no cells to import"));
    // The edits themselves are upper-cased, so the user sees the letters the import is given, e.g.
    // "b" becomes "B".
    for (QLineEdit *edit : {ePositionCol, eRequiredCol, eEnteredCol, eColumnCol, eFactorCol})
        edit->setText(upperCaseLetters(edit->text()));
    // These are read after the upper-casing, so the import gets the letters a to z only in
    // capitals.
    const DefinitionColumns letters{ePositionCol->text(), eRequiredCol->text(), eEnteredCol->text(),
                                    eColumnCol->text(), eFactorCol->text()};

    // The import's warnings are shown as dialogs over this window through the callback.
    DefinitionsImport import(m_dm, m_settings, m_variables,
                             [this](const QString &warning) { dialogs().warning(this, warning); });
    const DefinitionsImportResult result = import.run(*sheetWorkbook(), letters, meFromRow->text(), meToRow->text());
    if (!result.message.isEmpty()) {
        dialogs().message(this, result.message);
        return;
    }
    // When the last conversion did not succeed, the window stays open after the import; the status
    // text is set in both cases.
    if (!result.lastConversionSucceeded)
        keepOpenAfterImport();
    setStatusText(QStringLiteral("Finished importing data definitions"));
}

} // namespace vesk
