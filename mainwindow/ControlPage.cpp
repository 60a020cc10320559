/*
 * Builds the Control page. A horizontal splitter puts the norm options beside the sample grid, and
 * a vertical splitter puts that pair above the result grid. The options are three exclusive norm
 * buttons with CIPW checked, two check boxes and the Calculate button. The sample area and the
 * result area each have an Empty button and a navigator above their grid. No signals are connected
 * in this file.
 */
#include "mainwindow/ControlPage.h"

#include "mainwindow/Named.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace vesk {

namespace {

// A bar with an "Empty" button and a navigator above a grid.
QWidget *gridWithBar(QPushButton *empty, DbNavigator *navigator, DbGrid *grid)
{
    auto *area = new QWidget;
    auto *bar = new QHBoxLayout;
    bar->addWidget(empty);
    bar->addWidget(navigator);
    bar->addStretch();
    auto *layout = new QVBoxLayout(area);
    // A 2-pixel margin surrounds the bar and grid, and the grid takes all the extra height.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(grid, 1);
    return area;
}

} // namespace

ControlPage::ControlPage(TdmVsk &dm, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tsControl"));
    auto *upper = named(new QSplitter(Qt::Horizontal), "Splitter1");
    upper->addWidget(buildOptions(dm));
    upper->addWidget(buildSamples(dm));
    // Extra width goes to the sample grid, while the options keep their size.
    upper->setStretchFactor(1, 1);
    auto *lower = named(new QSplitter(Qt::Vertical), "Splitter2");
    lower->addWidget(upper);
    lower->addWidget(buildResults(dm));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lower);
}

QWidget *ControlPage::buildOptions(TdmVsk &dm)
{
    auto *area = new QWidget;
    rbCIPW = named(new QRadioButton(QStringLiteral("CIPW")), "rbCIPW");
    rbMesoPx = named(new QRadioButton(QStringLiteral("MesoNorm - bi + px")), "rbMesoPx");
    rbMesoHb = named(new QRadioButton(QStringLiteral("MesoNorm - bi + hb")), "rbMesoHb");
    // The group is parented to the area, which deletes it, and a button group is exclusive by
    // default.
    auto *norms = new QButtonGroup(area);
    for (QRadioButton *button : {rbCIPW, rbMesoPx, rbMesoHb})
        norms->addButton(button);
    rbCIPW->setChecked(true);
    cbRecalculate100 = named(new QCheckBox(QStringLiteral("Recalculate to 100%")), "cbRecalculate100");
    cbPrint = named(new QCheckBox(QStringLiteral("Print results")), "cbPrint");
    bbCalculate = named(new QPushButton(dm.ImageCollection1.icon(QStringLiteral("redo")),
                                        QStringLiteral("Calculate")),
                        "bbCalculate");

    auto *layout = new QVBoxLayout(area);
    // The list type is written out because the six pointers have different types and a braced list
    // could not deduce one.
    for (QWidget *widget : std::initializer_list<QWidget *>{rbCIPW, rbMesoPx, rbMesoHb,
                                                            cbRecalculate100, cbPrint, bbCalculate})
        layout->addWidget(widget);
    layout->addStretch();
    return area;
}

QWidget *ControlPage::buildSamples(TdmVsk &dm)
{
    bbEmptyNormChem = named(new QPushButton(QStringLiteral("Empty")), "bbEmptyNormChem");
    dbnChemistry = named(new DbNavigator(&dm.dsNormChem, DbNavigator::Buttons::MovesAndDelete),
                         "dbnChemistry");
    // The columns are the sample number first, then the analysis fields in TableFieldNames' order,
    // then the total.
    QStringList columns{QStringLiteral("SAMPLENUM")};
    columns << TableFieldNames::analysis() << QStringLiteral("TOTAL");
    dbgChemistry = named(new DbGrid(&dm.dsNormChem, columns), "dbgChemistry");
    return gridWithBar(bbEmptyNormChem, dbnChemistry, dbgChemistry);
}

QWidget *ControlPage::buildResults(TdmVsk &dm)
{
    bbEmptyNormsMin = named(new QPushButton(QStringLiteral("Empty")), "bbEmptyNormsMin");
    dbnMineralogy = named(new DbNavigator(&dm.dsNormsMin, DbNavigator::Buttons::MovesAndDelete),
                          "dbnMineralogy");
    // Unlike the sample grid, this grid is given no list of columns.
    dbgMinerals = named(new DbGrid(&dm.dsNormsMin), "dbgMinerals");
    return gridWithBar(bbEmptyNormsMin, dbnMineralogy, dbgMinerals);
}

} // namespace vesk
