#pragma once

#include <QWidget>

namespace vesk {

class DataSource;
class ResultPageHead;
class TdmVsk;

// The page "Other": the current result's indices in a table by basis (Wt %, Cat %, Mol %) and
// beside it the four Roser and Korsch discriminant functions.
class OtherPage : public QWidget
{
    Q_OBJECT

public:
    OtherPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent = nullptr);

    ResultPageHead *head;
};

} // namespace vesk
