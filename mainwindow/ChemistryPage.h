#pragma once

#include <QWidget>

namespace vesk {

class DbNavigator;
class TdmVsk;

// The page "Chemistry": the current sample's number and analysis, which the user may edit,
// beside its cation percentages, which only the calculation writes.
class ChemistryPage : public QWidget
{
    Q_OBJECT

public:
    explicit ChemistryPage(TdmVsk &dm, QWidget *parent = nullptr);

    DbNavigator *DBNavigator1;

private:
    QWidget *buildAnalysis(TdmVsk &dm);
    QWidget *buildCations(TdmVsk &dm);
};

} // namespace vesk
