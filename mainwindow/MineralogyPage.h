#pragma once

#include <QWidget>

namespace vesk {

class DataSource;
class ResultPageHead;
class TdmVsk;

// The page "Normative Mineralogy": the weight norm of the current result of the current
// sample, read-only, in four columns.
class MineralogyPage : public QWidget
{
    Q_OBJECT

public:
    MineralogyPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent = nullptr);

    ResultPageHead *head;
};

} // namespace vesk
