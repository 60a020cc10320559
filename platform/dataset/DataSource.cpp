#include "platform/dataset/DataSource.h"

#include "platform/dataset/Dataset.h"

#include <QMetaMethod>

namespace vesk {

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::DataSource(Dataset *dataset, QObject *parent)
    : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    for (auto &connection : m_connections)
        disconnect(connection);
    m_dataset = dataset;
    if (dataset != nullptr) {
        m_connections[0] = connect(dataset, &Dataset::activeChanged, this, &DataSource::activeChanged);
        m_connections[1] = connect(dataset, &Dataset::dataChanged, this, &DataSource::dataChanged);
        m_connections[2] = connect(dataset, &Dataset::currentChanged, this, &DataSource::currentChanged);
        m_connections[3] = connect(dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
        m_connections[5] = connect(dataset, &Dataset::recordMoved, this, &DataSource::recordMoved);
    }
    forwardFieldChanges();
    Q_EMIT datasetChanged();
    Q_EMIT recordMoved();
}

void DataSource::connectNotify(const QMetaMethod &signal)
{
    // A field change is told for every value written, hundreds per calculated sample; it is
    // passed on only once a view listens for it.
    if (signal == QMetaMethod::fromSignal(&DataSource::fieldChanged)) {
        m_forwardFieldChanges = true;
        forwardFieldChanges();
    }
}

void DataSource::forwardFieldChanges()
{
    disconnect(m_connections[4]);
    if (m_forwardFieldChanges && m_dataset)
        m_connections[4] = connect(m_dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
}

} // namespace vesk
