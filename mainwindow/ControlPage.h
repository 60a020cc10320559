#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSplitter;

namespace vesk {

class DbGrid;
class DbNavigator;
class TdmVsk;

// The page "Control": the norm choice and options with the button "Calculate" on the left,
// the editable sample grid on the right, the grid of all results below; each grid under a bar
// with its "Empty" button and its navigator.
class ControlPage : public QWidget
{
    Q_OBJECT

public:
    explicit ControlPage(TdmVsk &dm, QWidget *parent = nullptr);

    QRadioButton *rbCIPW;
    QRadioButton *rbMesoPx;
    QRadioButton *rbMesoHb;
    QCheckBox *cbRecalculate100;
    QCheckBox *cbPrint;
    QPushButton *bbCalculate;

    QPushButton *bbEmptyNormChem;
    DbNavigator *dbnChemistry;
    DbGrid *dbgChemistry;

    QPushButton *bbEmptyNormsMin;
    DbNavigator *dbnMineralogy;
    DbGrid *dbgMinerals;

private:
    QWidget *buildOptions(TdmVsk &dm);
    QWidget *buildSamples(TdmVsk &dm);
    QWidget *buildResults(TdmVsk &dm);
};

} // namespace vesk
