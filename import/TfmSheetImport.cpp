/*
 * Builds the analyses import window on top of the shared worksheet import window. A navigator and
 * a grid over the column definitions sit beside a help text in the fields group. The row edits are
 * preset to rows 2 to 3, and the last-row search scans the column that the current definition
 * names. The Import button hands the open workbook and the two row texts to the analyses import. A
 * non-empty message from the import is shown, and the closing status text is then left unset.
 */
#include "import/TfmSheetImport.h"

#include "import/AnalysesImport.h"
#include "import/MoneyGreen.h"
#include "import/UpperCaseLetters.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/dbcontrols/DbGridModel.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "tables/TdmVsk.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vesk {

namespace {

const QStringList MemoLines{
    QStringLiteral("Import data from MicroSoft Excel (TM) spreadsheets."),
    QString(),
    QStringLiteral("\"Column\" specifies the column in the imported spreadsheet from which the "),
    QStringLiteral("data must be read."),
    QString(),
    QStringLiteral("Specify a valid column or leave the field blank if the spreadsheet "),
    QStringLiteral("does not contain appropriate data for the variable concerned."),
    QString(),
    QString(),
    QString(),
};

} // namespace

TfmSheetImport::TfmSheetImport(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                               QWidget *parent)
    // Analysis values are read back with the user's decimal separator, so the reader shows
    // them with it.
    : SheetImportWindow(dm, settings, variables, QLocale(), 351, parent)
{
    setObjectName(QStringLiteral("fmSheetImport"));

    DBNavigator1 = new DbNavigator(&dm.dsNormsFac, DbNavigator::Buttons::Moves);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBGrid1 = new DbGrid(&dm.dsNormsFac, {QStringLiteral("POS"), QStringLiteral("REQUIRED"),
                                          QStringLiteral("FACTOR"), QStringLiteral("COLUMN")});
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DbGridModel *model = DBGrid1->gridModel();
    const QString titles[] = {QStringLiteral("Position"), QStringLiteral("Required"),
                              QStringLiteral("Factor"), QStringLiteral("Column")};
    // Titles follow the order of the four field names given to the grid: POS, REQUIRED, FACTOR,
    // COLUMN.
    for (int column = 0; column < 4; ++column)
        model->setColumnTitle(column, titles[column]);
    // Index 3 is COLUMN, the letters the import reads, so it cannot be changed in this grid.
    model->setColumnReadOnly(3, true);
    // The grid sizes its columns from its font for the titles and values they show.

    Memo1 = helpMemo(MemoLines);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *grid = new QVBoxLayout;
    grid->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    grid->addWidget(DBGrid1, 1);
    auto *fields = new QHBoxLayout(gbDefineFields);
    fields->addLayout(grid, 1);
    fields->addWidget(Memo1, 1);
    gbDefineFields->setFixedHeight(275);

    // The row panel comes first; the fields group below it takes the extra room (stretch 1).
    definitionsLayout()->addWidget(pDefineRows);
    definitionsLayout()->addWidget(gbDefineFields, 1);
}

void TfmSheetImport::presetEdits()
{
    meFromRow->setText(QStringLiteral("2"));
    meToRow->setText(QStringLiteral("3"));
}

QString TfmSheetImport::lastRowColumnLetters()
{
    // A closed or empty definitions table has no current definition, so the search gets no
    // letters.
    if (!m_dm.cdsNormsFac.isActive() || m_dm.cdsNormsFac.isEmpty())
        return {};
    // The current definition's COLUMN value with a to z upper-cased, e.g. "ab" gives "AB".
    return upperCaseLetters(m_dm.cdsNormsFacCOLUMN.toString());
}

void TfmSheetImport::bbImportClick()
{
    if (!sheetWorkbook())
        return; // the button shows only once a workbook is open
    // m_readerLocale is the user's locale given to the base, so the import reads numbers with the
    // separators the reader showed them in.
    AnalysesImport import(m_dm, m_variables, m_readerLocale);
    const QString message = import.run(*sheetWorkbook(), meFromRow->text(), meToRow->text());
    // A non-empty message ends the click once it is shown, before the closing status text is set.
    if (!message.isEmpty()) {
        dialogs().message(this, message);
        return;
    }
    setStatusText(QStringLiteral("Finished importing all data"));
}

} // namespace vesk
