#pragma once

#include "mainwindow/FieldRows.h"

#include <QWidget>

class QHBoxLayout;

namespace vesk {

class DataSource;
class DbEdit;
class DbNavigator;
class DbText;
class TdmVsk;

// The head shared by the three result pages: the current result's norm type as plain text,
// its sample number, a navigator through the samples and one through the current sample's
// results (with Delete).
class ResultPageHead : public QWidget
{
    Q_OBJECT

public:
    ResultPageHead(TdmVsk &dm, DataSource &sampleResults, Access sampleAccess,
                   QWidget *parent = nullptr);

    DbText *normType;
    DbEdit *sampleNumber;
    DbNavigator *sampleNavigator;
    DbNavigator *resultNavigator;
};

// Lays a result page out: the head on top, the body below it, both held to the top left.
void layOutResultPage(QWidget &page, ResultPageHead *head, QHBoxLayout *body);

} // namespace vesk
