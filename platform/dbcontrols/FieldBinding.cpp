#include "platform/dbcontrols/FieldBinding.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

namespace vesk {

FieldBinding::FieldBinding(DataSource *source, QString fieldName, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_fieldName(std::move(fieldName))
{
    const auto relayout = [this] {
        resolve();
        Q_EMIT changed();
    };
    connect(source, &DataSource::datasetChanged, this, relayout);
    connect(source, &DataSource::activeChanged, this, relayout);
    connect(source, &DataSource::currentChanged, this, &FieldBinding::changed);
    connect(source, &DataSource::dataChanged, this, &FieldBinding::changed);
    connect(source, &DataSource::stateChanged, this, &FieldBinding::changed);
    connect(source, &DataSource::fieldChanged, this, &FieldBinding::fieldWritten);
    resolve();
}

bool FieldBinding::hasRecord() const
{
    const Dataset *dataset = m_field.dataset();
    if (dataset == nullptr || !dataset->isActive())
        return false;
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
        Q_EMIT changed();
}

} // namespace vesk
