/*
 * Builds the read-only "Normative Mineralogy" page: a ResultPageHead on top and, below it, a grid
 * of labelled weight-percent fields bound to sampleResults. The four field columns are laid out in
 * turn. Each takes a label column and an edit column under a "Wt %" heading, followed by a narrow
 * spacer column, and the totals go under the fourth column after blank rows. A stretch row and a
 * stretch beside the grid hold it to the top left.
 */
#include "mainwindow/MineralogyPage.h"

#include "mainwindow/FieldRows.h"
#include "mainwindow/ResultPageHead.h"
#include "platform/dbcontrols/DbNavigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>


namespace vesk {

namespace {

// Each pair is a caption and its field name; a caption in parentheses follows the mineral it is
// listed under.
const LabelledFields firstColumn{
    {"Quartz", "WQZ"}, {"Orthoclase", "WOR"}, {"Plagioclase", "WPL"}, {"(Albite)", "WPLAB"},
    {"(Anorthite)", "WPLAN"}, {"Leucite", "WLC"}, {"Nepheline", "WNE"},
    {"Kaliophilite", "WKP"}, {"Thenardite", "WTH"}, {"Halite", "WHL"}, {"Fluorite", "WFL"},
    {"Calcite", "WCC"}};
const LabelledFields secondColumn{
    {"Olivine", "WOL"}, {"(Fayalite)", "WOLFA"}, {"(Forsterite)", "WOLFO"},
    {"Hypersthene", "WHY"}, {"(Enstatite)", "WHYEN"}, {"(Ferrosilite)", "WHYFS"},
    {"Diopside", "WDI"}, {"(Wollastonite)", "WDIWO"}, {"(Enstatite)", "WDIEN"},
    {"(Ferrosilite)", "WDIFS"}, {"Acmite", "WAC"}, {"Wollastonite", "WWO"}};
const LabelledFields thirdColumn{
    {"Hornblende", "WHO"}, {"(Edenite)", "WHOED"}, {"(Actinolite)", "WHOACT"},
    {"(Riebeckite)", "WHORI"}, {"Biotite", "WBI"}, {"Na-metasilicate", "WNS"},
    {"K-metasilicate", "WKS"}, {"Ca-orthosilicate", "WCS"}, {"Spinel", "WSPNL"},
    {"Corundum", "WCO"}};
const LabelledFields fourthColumn{
    {"Zircon", "WZ"}, {"Titanite", "WSP"}, {"Apatite", "WAP"}, {"Perovskite", "WPF"},
    {"Chromite", "WCM"}, {"Magnetite", "WMT"}, {"Hematite", "WHM"}, {"Ilmenite", "WIL"},
    {"Rutile", "WRU"}, {"Pyrite", "WPY"}};
// The totals are not a column of their own; the loop adds them below the fourth column.
const LabelledFields totals{{"SALIC", "WSALIC"}, {"FEMIC", "WFEMIC"}, {"TOTAL", "WTOTAL"}};

} // namespace

MineralogyPage::MineralogyPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent)
    : QWidget(parent)
    , head(new ResultPageHead(dm, sampleResults, Access::ReadOnly))
{
    setObjectName(QStringLiteral("tsMineralogy"));
    // The tooltips are set on this page's own head, so other pages' heads keep theirs.
    head->sampleNavigator->setToolTip(QStringLiteral("Move to sample"));
    head->resultNavigator->setToolTip(QStringLiteral("Move to other normative system"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    int column = 0;
    // Worked columns: the first set uses columns 0 and 1 with a spacer at 2, the second uses 3 and
    // 4 with a spacer at 5, the third uses 6 and 7 with a spacer at 8, and the fourth uses 9 and
    // 10 with a last spacer at 11.
    for (const LabelledFields *fields : {&firstColumn, &secondColumn, &thirdColumn, &fourthColumn}) {
        addCaption(*grid, 0, column + 1, QStringLiteral("Wt %"));
        int row = 1;
        for (const auto &[label, field] : *fields)
            addFieldRow(*grid, row++, column, QLatin1String(label), sampleResults,
                        QLatin1String(field), Access::ReadOnly);
        // Worked rows: the ten fourth-column fields fill rows 1 to 10 and leave row at 11. The
        // step below makes it 12, and each pre-increment puts the totals on rows 13, 14 and 15, so
        // rows 11 and 12 stay empty.
        if (fields == &fourthColumn) {
            ++row; // the totals stand apart
            for (const auto &[label, field] : totals)
                addFieldRow(*grid, ++row, column, QLatin1String(label), sampleResults,
                            QLatin1String(field), Access::ReadOnly);
        }
        column += 2;
        // The spacer column is at least 16 pixels wide, which keeps the field columns apart.
        grid->setColumnMinimumWidth(column, 16);
        ++column;
    }
    // A stretch row after the last used row takes the spare height, so the fields stay at the top.
    grid->setRowStretch(grid->rowCount(), 1);

    auto *body = new QHBoxLayout;
    body->addLayout(grid);
    body->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(body, 1);
}

} // namespace vesk
