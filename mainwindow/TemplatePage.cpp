/*
 * Builds the Template page: one grid over the data module's dsNormsFac source, named DBGrid1,
 * filling the page with no margins.
 */
#include "mainwindow/TemplatePage.h"

#include "mainwindow/Named.h"
#include "platform/dbcontrols/DbGrid.h"
#include "tables/TdmVsk.h"

#include <QVBoxLayout>

namespace vesk {

TemplatePage::TemplatePage(TdmVsk &dm, QWidget *parent)
    : QWidget(parent)
    , DBGrid1(named(new DbGrid(&dm.dsNormsFac), "DBGrid1"))
{
    setObjectName(QStringLiteral("tsTemplate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
}

} // namespace vesk
