/*
 * Builds the "Other" page: the result head, then an index table and a box of discriminant
 * functions side by side, with every edit editable and bound to sampleResults. The index table has
 * one row for each entry of indexRows and an edit only in the basis columns whose field is set, so
 * some of its cells stay blank. layOutResultPage then places the head and the body.
 */
#include "mainwindow/OtherPage.h"

#include "mainwindow/FieldRows.h"
#include "mainwindow/ResultPageHead.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace vesk {

namespace {

// One index: its label and its field on each basis; nullptr where it has none.
struct IndexRow
{
    const char *label;
    // Field names for the Wt %, Cat % and Mol % columns; a nullptr leaves that cell empty.
    const char *weightField;
    const char *cationField;
    const char *molarField;
};

// Example: "Na2O + K2O" has only a weight field, so its row gets an edit under "Wt %" and nothing
// under "Cat %" or "Mol %". The order here is the table's order from top to bottom.
const IndexRow indexRows[] = {
    {"Differentiation Index", "WDIFFIND", "DIFFIND", nullptr},
    {"(Fe+Mn)/(Fe+Mn+Mg)", "WFEMGRAT", "FEMGRAT", nullptr},
    {"FeO/(FeO+Fe2O3)", "WOXIDRAT", "OXIDRAT", nullptr},
    {"Na2O + K2O", "TOTALALK", nullptr, nullptr},
    {"Na2O / (Na2O+K2O)", "WALKRAT", "ALKRAT", nullptr},
    {"(Na + K) / Al", "WAGPAITIC", "AGPAITIC", nullptr},
    {"Wright's Alkalinity Index", "WRIGHTSALK", nullptr, nullptr},
    {"Watson and Harrison 'M'", "WATSONM", nullptr, nullptr},
    {"De la Roche R1", nullptr, "R1", nullptr},
    {"De la Roche R2", nullptr, "R2", nullptr},
    {"Debon and Lefort A", nullptr, "DEBLEFOR_A", nullptr},
    {"Debon and Lefort B", nullptr, "DEBLEFOR_B", nullptr},
    {"Chemical index of alteration", nullptr, nullptr, "CHEMINDALT"},
    {"Al / (Na + K + 2Ca)     (=ASI)", nullptr, nullptr, "PERALUMIND"},
};

// The caption and field name of each row of the discriminant box, top to bottom.
const std::pair<const char *, const char *> discriminantRows[] = {
    {"Roser and Korsch Disc. Func. 4.1", "ROSKOR_D1"},
    {"Roser and Korsch Disc. Func. 4.2", "ROSKOR_D2"},
    {"Roser and Korsch Disc. Func. 9.1", "ROSKOR_D3"},
    {"Roser and Korsch Disc. Func. 9.2", "ROSKOR_D4"},
};

QWidget *indexTable(DataSource &source)
{
    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    // The label goes in column 0, and headings 1 to 3 follow the weight, cation, molar order used
    // for each row below.
    addCaption(*grid, 0, 1, QStringLiteral("Wt %"));
    addCaption(*grid, 0, 2, QStringLiteral("Cat %"));
    addCaption(*grid, 0, 3, QStringLiteral("Mol %"));
    int row = 1;
    for (const IndexRow &entry : indexRows) {
        addCaption(*grid, row, 0, QLatin1String(entry.label));
        int column = 1;
        // The column advances even past a nullptr field, so each field stays under its own
        // heading.
        for (const char *field : {entry.weightField, entry.cationField, entry.molarField}) {
            if (field != nullptr)
                addFieldEdit(*grid, row, column, source, QLatin1String(field), Access::Editable);
            ++column;
        }
        ++row;
    }
    return area;
}

QWidget *discriminantBox(DataSource &source)
{
    auto *box = new QGroupBox;
    // The box gets an object name but no title.
    box->setObjectName(QStringLiteral("gbRoserKorsch"));
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const auto &[label, field] : discriminantRows)
        addFieldRow(*grid, row++, 0, QLatin1String(label), source, QLatin1String(field),
                    Access::Editable);
    return box;
}

} // namespace

OtherPage::OtherPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent)
    : QWidget(parent)
    , head(new ResultPageHead(dm, sampleResults, Access::Editable))
{
    setObjectName(QStringLiteral("tsOther"));
    auto *body = new QHBoxLayout;
    // AlignTop keeps the shorter box from being centred against the taller table.
    body->addWidget(indexTable(sampleResults), 0, Qt::AlignTop);
    body->addSpacing(20);
    body->addWidget(discriminantBox(sampleResults), 0, Qt::AlignTop);
    layOutResultPage(*this, head, body);
}

} // namespace vesk
