/*
 * Shows one field of the current record as label text, and refreshes whenever its FieldBinding, a
 * child of the label, reports a possible change.
 */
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
    connect(m_binding, &FieldBinding::changed, this, &DbText::refresh);
    refresh();
}

void DbText::refresh()
{
    // With no current or pending record the label is blank, so a closed or empty table shows
    // nothing.
    setText(m_binding->hasRecord() ? m_binding->field().displayText() : QString());
}

} // namespace vesk
