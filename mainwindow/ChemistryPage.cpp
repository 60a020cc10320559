/*
 * Builds the Chemistry page. The top row holds a sample-number edit and a navigator over the
 * chemistry records. Below it are two group boxes, each laying out fields in two columns with a
 * total underneath. The weight-percent box edits the chemistry source's fields, and the cation box
 * shows the cation source's fields read-only. Each box lists its label and field-name pairs and
 * passes them to twoColumns.
 */
#include "mainwindow/ChemistryPage.h"

#include "mainwindow/FieldRows.h"
#include "mainwindow/Named.h"
#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "tables/TdmVsk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>


namespace vesk {

namespace {

// Two columns of labelled fields and, below them, the total.
QWidget *twoColumns(const char *heading, const LabelledFields &left, const LabelledFields &right,
                    DataSource &source, Access access)
{
    auto *box = new QGroupBox(QLatin1String(heading));
    auto *grid = new QGridLayout(box);
    // Left pairs go to grid column 0 and right pairs to grid column 2, each list filling rows
    // downward from 0.
    for (const auto *column : {&left, &right}) {
        const int gridColumn = column == &left ? 0 : 2;
        int row = 0;
        for (const auto &[label, field] : *column)
            addFieldRow(*grid, row++, gridColumn, QLatin1String(label), source,
                        QLatin1String(field), access);
    }
    // The total sits two rows below the longer list, with an empty 8-pixel row as the gap. With 11
    // and 12 pairs, the gap is row 12 and the total is row 13.
    const int totalRow = static_cast<int>(std::max(left.size(), right.size())) + 1;
    grid->setRowMinimumHeight(totalRow - 1, 8);
    addFieldRow(*grid, totalRow, 0, QStringLiteral("TOTAL"), source, QStringLiteral("TOTAL"),
                access);
    // The stretching row under the total keeps the rows at the top when the box is taller than
    // they need.
    grid->setRowStretch(totalRow + 1, 1);
    return box;
}

} // namespace

ChemistryPage::ChemistryPage(TdmVsk &dm, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tsChemistry"));
    DBNavigator1 = named(new DbNavigator(&dm.dsNormChem, DbNavigator::Buttons::MovesAndDelete),
                         "DBNavigator1");
    DBNavigator1->setShowHints(true);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Sample")));
    auto *sample = new DbEdit(&dm.dsNormChem, QStringLiteral("SAMPLENUM"));
    // At most 15 characters are allowed, and the width is 16 'M' advances.
    sample->setMaxLength(15);
    sample->setFixedWidth(sample->fontMetrics().horizontalAdvance(QString(16, u'M')));
    head->addWidget(sample);
    head->addSpacing(20);
    head->addWidget(DBNavigator1);
    head->addStretch();

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildAnalysis(dm));
    columns->addWidget(buildCations(dm));
    columns->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(columns, 1);
}

QWidget *ChemistryPage::buildAnalysis(TdmVsk &dm)
{
    // Each pair is a shown label and its field name, e.g. the label "H2O-" shows the field H2OM.
    const LabelledFields left{{"SiO2", "SIO2"}, {"TiO2", "TIO2"}, {"Al2O3", "AL2O3"},
                              {"Fe2O3", "FE2O3"}, {"FeO", "FEO"}, {"MnO", "MNO"},
                              {"MgO", "MGO"}, {"CaO", "CAO"}, {"Na2O", "NA2O"},
                              {"K2O", "K2O"}, {"P2O5", "P2O5"}};
    const LabelledFields right{{"CO2", "CO2"}, {"Cl", "CL"}, {"F", "F"}, {"SO3", "SO3"},
                               {"S", "S"}, {"ZrO2", "ZRO2"}, {"Cr2O3", "CR2O3"},
                               {"NiO", "NIO"}, {"SrO", "SRO"}, {"BaO", "BAO"},
                               {"LOI", "LOI"}, {"H2O-", "H2OM"}};
    return named(twoColumns("Wt %", left, right, dm.dsNormChem, Access::Editable), "gbWtPercent");
}

QWidget *ChemistryPage::buildCations(TdmVsk &dm)
{
    const LabelledFields left{{"Si", "SI"}, {"Ti", "TI"}, {"Al", "AL"}, {"Fe3+", "FE3"},
                              {"Fe2+", "FE2"}, {"Mn", "MN"}, {"Mg", "MG"}, {"Ca", "CA"},
                              {"Na", "NA"}, {"K", "K"}, {"P", "P"}};
    // Labels name the cation and the fields keep the cation source's names, e.g. the label "S6+"
    // shows the field SO.
    const LabelledFields right{{"C", "C"}, {"Cl", "CL"}, {"F", "F"}, {"S6+", "SO"},
                               {"S", "S"}, {"Zr", "ZR"}, {"Cr", "CR"}, {"Ni", "NI"},
                               {"Sr", "SR"}, {"Ba", "BA"}};
    // ReadOnly, because the cation percentages are shown here and not edited.
    return named(twoColumns("Cation %", left, right, dm.dsNormsCat, Access::ReadOnly),
                 "gbCationPercent");
}

} // namespace vesk
