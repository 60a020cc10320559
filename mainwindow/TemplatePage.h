#pragma once

#include <QWidget>

namespace vesk {

class DbGrid;
class TdmVsk;

// The page "Template": the column definitions of the analyses import in an editable grid.
class TemplatePage : public QWidget
{
    Q_OBJECT

public:
    explicit TemplatePage(TdmVsk &dm, QWidget *parent = nullptr);

    DbGrid *DBGrid1;
};

} // namespace vesk
