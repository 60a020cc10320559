#include "platform/dataset/DataSource.h"

#include "platform/dataset/Dataset.h"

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
        m_connections[4] = connect(dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
        m_connections[5] = connect(dataset, &Dataset::recordMoved, this, &DataSource::recordMoved);
    }
    Q_EMIT datasetChanged();
    Q_EMIT recordMoved();
}

} // namespace vesk
