/*
 * Builds the "Projections" page: five group boxes of three rows each, placed on a grid under the
 * result head. Every row has a label, its weight field and its cation field, all editable and
 * bound to sampleResults. Four boxes fill a 2 by 2 block, and the untitled box of ratios spans
 * both rows of a third column.
 */
#include "mainwindow/ProjectionsPage.h"

#include "mainwindow/FieldRows.h"
#include "mainwindow/ResultPageHead.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace vesk {

namespace {

// One row: its label, the weight-norm field and the cation-norm field.
struct ProjectionRow
{
    const char *label;
    // The weight field goes under "Wt %" and the cation field under "Mol %".
    const char *weightField;
    const char *cationField;
};
using ProjectionRows = std::initializer_list<ProjectionRow>;

// The rows come as a braced list that lives only for the call, which is all this function needs.
QGroupBox *projectionBox(const char *title, ProjectionRows rows, DataSource &source)
{
    auto *box = new QGroupBox(QLatin1String(title));
    auto *grid = new QGridLayout(box);
    addCaption(*grid, 0, 1, QStringLiteral("Wt %"));
    // The second value column is headed "Mol %" and holds each row's cation field.
    addCaption(*grid, 0, 2, QStringLiteral("Mol %"));
    int row = 1;
    for (const ProjectionRow &entry : rows) {
        // addFieldRow fills column 0 with the label and column 1 with the weight edit; the cation
        // edit goes alone into column 2.
        addFieldRow(*grid, row, 0, QLatin1String(entry.label), source,
                    QLatin1String(entry.weightField), Access::Editable);
        addFieldEdit(*grid, row, 2, source, QLatin1String(entry.cationField), Access::Editable);
        ++row;
    }
    return box;
}

} // namespace

ProjectionsPage::ProjectionsPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent)
    : QWidget(parent)
    , head(new ResultPageHead(dm, sampleResults, Access::Editable))
{
    setObjectName(QStringLiteral("tsProjections"));
    // The ternary boxes take cells (0,0), (0,1), (1,0) and (1,1) in the order added below.
    auto *boxes = new QGridLayout;
    boxes->addWidget(projectionBox("Qz-Ab-Or",
                                   {{"Quartz", "QZABORWTQZ", "QZABORTQZ"},
                                    {"Albite", "QZABORWTAB", "QZABORTAB"},
                                    {"Orthoclase", "QZABORWTOR", "QZABORTOR"}},
                                   sampleResults),
                     0, 0);
    boxes->addWidget(projectionBox("Qz-Ne-Kp",
                                   {{"Quartz", "QZNEKPWTQZ", "QZNEKPTQZ"},
                                    {"Nepheline", "QZNEKPWTNE", "QZNEKPTNE"},
                                    {"Kaliophilite", "QZNEKPWTKP", "QZNEKPTKP"}},
                                   sampleResults),
                     0, 1);
    boxes->addWidget(projectionBox("AFM",
                                   {{"A", "WAFMA", "AFMA"},
                                    {"F", "WAFMF", "AFMF"},
                                    {"M", "WAFMM", "AFMM"}},
                                   sampleResults),
                     1, 0);
    boxes->addWidget(projectionBox("Or-Ab-An",
                                   {{"Orthoclase", "ORABANWTOR", "ORABANTOR"},
                                    {"Albite", "ORABANWTAB", "ORABANTAB"},
                                    {"Anorthite", "ORABANWTAN", "ORABANTAN"}},
                                   sampleResults),
                     1, 1);
    // With an empty title the box shows only its frame; it gets an object name below.
    QGroupBox *ratios = projectionBox("",
                                      {{"% An in plagioclase", "WANPL", "ANPL"},
                                       {"% Fa in olivine", "WFAOL", "FAOL"},
                                       {"% En in hypersthene", "WENHY", "ENHY"}},
                                      sampleResults);
    ratios->setObjectName(QStringLiteral("Panel1"));
    // The box is placed in row 0, column 2, spanning two rows and one column and held to the top,
    // so it stands beside both rows of ternary boxes.
    boxes->addWidget(ratios, 0, 2, 2, 1, Qt::AlignTop);

    auto *body = new QHBoxLayout;
    body->addLayout(boxes);
    layOutResultPage(*this, head, body);
}

} // namespace vesk
