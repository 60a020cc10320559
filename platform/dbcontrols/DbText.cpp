#include "platform/dbcontrols/DbText.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dbcontrols/FieldBinding.h"

namespace vesk {

DbText::DbText(DataSource *source, const QString &fieldName, QWidget *parent)
    : QLabel(parent)
    , m_binding(new FieldBinding(source, fieldName, this))
{
    setObjectName(fieldName);
    connect(m_binding, &FieldBinding::changed, this, &DbText::valueChanged);
    refresh();
}

void DbText::valueChanged()
{
    if (isVisible())
        refresh();
    else
        m_stale = true;
}

void DbText::refresh()
{
    m_stale = false;
    setText(m_binding->hasRecord() ? m_binding->field().displayText() : QString());
}

void DbText::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_stale)
        refresh();
}

} // namespace vesk
