/*
 * Ties a line edit to one field of the current record through a FieldBinding: each change it
 * reports redraws the text, and Return or leaving the edit writes typed text back. While focused
 * and writable it shows the full edit text, otherwise the display text, and refresh clears the
 * modified flag so commit writes only what the user changed.
 */
#include "platform/dbcontrols/DbEdit.h"

#include "platform/dataset/Dataset.h"
#include "platform/dataset/DataSource.h"
#include "platform/dbcontrols/FieldBinding.h"
#include "platform/dbcontrols/FieldText.h"

#include <QKeyEvent>

namespace vesk {

DbEdit::DbEdit(DataSource *source, const QString &fieldName, QWidget *parent)
    : QLineEdit(parent)
    , m_binding(new FieldBinding(source, fieldName, this))
{
    setObjectName(fieldName);
    connect(m_binding, &FieldBinding::changed, this, &DbEdit::refresh);
    connect(this, &QLineEdit::returnPressed, this, &DbEdit::commit);
    refresh();
}

const QString &DbEdit::fieldName() const
{
    return m_binding->fieldName();
}

void DbEdit::refresh()
{
    const Field field = m_binding->field();
    if (!m_binding->hasRecord()) {
        setText(QString());
        return;
    }
    setText(hasFocus() && !isReadOnly() ? fieldEditText(field) : field.displayText());
    setModified(false);
}

void DbEdit::commit()
{
    if (isReadOnly() || !isModified())
        return;
    const Field field = m_binding->field();
    if (!field.isValid())
        return;
    // Starting the edit refreshes this control, so what was typed is taken first.
    const QString typed = text();
    setModified(false);
    field.dataset()->edit();
    writeFieldText(field, typed);
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // After the base handler hasFocus() is true, so refresh swaps in the full edit text.
    refresh();
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    commit();
    QLineEdit::focusOutEvent(event);
    // Focus is gone by now, so the display text returns even when commit wrote nothing.
    refresh();
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape drops what was typed and shows the stored value again.
    if (event->key() == Qt::Key_Escape && isModified()) {
        refresh();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vesk
