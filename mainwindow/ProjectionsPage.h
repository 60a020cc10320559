#pragma once

#include <QWidget>

namespace vesk {

class DataSource;
class ResultPageHead;
class TdmVsk;

// The page "Projections": the current result's ternary coordinates, A-F-M values and three
// mineral ratios, each on the weight-norm (Wt %) and the cation-norm (Mol %) basis.
class ProjectionsPage : public QWidget
{
    Q_OBJECT

public:
    ProjectionsPage(TdmVsk &dm, DataSource &sampleResults, QWidget *parent = nullptr);

    ResultPageHead *head;
};

} // namespace vesk
