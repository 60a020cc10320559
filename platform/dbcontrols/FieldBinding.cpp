/*
 * Keeps a Field for one named field of the source's current table and turns the source's many
 * signals into one changed() signal for the control. A new table or opening/closing re-resolves
 * the field before notifying; record and state signals only notify; fieldChanged notifies only for
 * this field's index. While the control is hidden, notifications just mark it stale, and the event
 * filter emits once when it is shown.
 */
#include "platform/dbcontrols/FieldBinding.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <QEvent>
#include <QWidget>

namespace vesk {

FieldBinding::FieldBinding(DataSource *source, QString fieldName, QWidget *control)
    : QObject(control)
    , m_source(source)
    , m_fieldName(std::move(fieldName))
    , m_control(control)
{
    // The field is found again before notifying, so the control never reads a Field of the
    // previous table.
    const auto relayout = [this] {
        resolve();
        notify();
    };
    connect(source, &DataSource::datasetChanged, this, relayout);
    connect(source, &DataSource::activeChanged, this, relayout);
    connect(source, &DataSource::currentChanged, this, &FieldBinding::notify);
    connect(source, &DataSource::dataChanged, this, &FieldBinding::notify);
    connect(source, &DataSource::stateChanged, this, &FieldBinding::notify);
    connect(source, &DataSource::fieldChanged, this, &FieldBinding::fieldWritten);
    control->installEventFilter(this);
    // Only resolves: the control reads its first value itself, as DbText does by calling refresh.
    resolve();
}

bool FieldBinding::hasRecord() const
{
    const Dataset *dataset = m_field.dataset();
    if (dataset == nullptr || !dataset->isActive())
        return false;
    // A record being inserted counts even when the table is empty and recordIndex is negative.
    return dataset->state() == Dataset::State::Insert || dataset->recordIndex() >= 0;
}

void FieldBinding::resolve()
{
    Dataset *dataset = m_source ? m_source->dataset() : nullptr;
    m_field = dataset != nullptr && dataset->isActive() ? dataset->findField(m_fieldName) : Field();
}

void FieldBinding::fieldWritten(int field)
{
    if (field == m_field.index())
        notify();
}

void FieldBinding::notify()
{
    if (m_control->isVisible())
        Q_EMIT changed();
    else
        m_stale = true;
}

bool FieldBinding::eventFilter(QObject *watched, QEvent *event)
{
    // A run of notifications while hidden collapses into this single emission on Show.
    if (watched == m_control && event->type() == QEvent::Show && m_stale) {
        m_stale = false;
        Q_EMIT changed();
    }
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace vesk
