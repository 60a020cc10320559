#include "platform/dataset/DataSource.h"

#include "platform/dataset/Dataset.h"

#include <QMetaMethod>

#include <algorithm>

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

DataSource::~DataSource()
{
    m_details.clear();
    registerWithDataset();
}

void DataSource::setDataset(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    m_dataset = dataset;
    for (int relay = 0; relay < RelayCount; ++relay)
        connectRelay(static_cast<Relay>(relay));
    registerWithDataset();
    Q_EMIT datasetChanged();
    Q_EMIT recordMoved();
    datasetMoved();
}

void DataSource::addDetail(Dataset *detail)
{
    if (std::find(m_details.begin(), m_details.end(), detail) == m_details.end())
        m_details.push_back(detail);
    registerWithDataset();
}

void DataSource::removeDetail(Dataset *detail)
{
    m_details.erase(std::remove(m_details.begin(), m_details.end(), detail), m_details.end());
    registerWithDataset();
}

void DataSource::registerWithDataset()
{
    // The table tells this source of its moves while it has details to pass them on to.
    Dataset *wanted = m_details.empty() ? nullptr : m_dataset.data();
    if (m_registeredWith == wanted)
        return;
    if (m_registeredWith) {
        auto &sources = m_registeredWith->m_linkSources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    m_registeredWith = wanted;
    if (m_registeredWith)
        m_registeredWith->m_linkSources.push_back(this);
}

void DataSource::datasetMoved()
{
    // By index: a detail may post its pending record and so change what its own details see.
    for (std::size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->masterMoved();
}

void DataSource::connectNotify(const QMetaMethod &signal)
{
    // A table tells of every move and every value written, many times per calculated sample;
    // passing on what nobody listens to would cost a signal each, so a notification is passed
    // on only once someone listens for it.
    static const QMetaMethod relayed[RelayCount] = {
        QMetaMethod::fromSignal(&DataSource::activeChanged),
        QMetaMethod::fromSignal(&DataSource::dataChanged),
        QMetaMethod::fromSignal(&DataSource::currentChanged),
        QMetaMethod::fromSignal(&DataSource::stateChanged),
        QMetaMethod::fromSignal(&DataSource::fieldChanged),
        QMetaMethod::fromSignal(&DataSource::recordMoved),
    };
    for (int relay = 0; relay < RelayCount; ++relay) {
        const auto r = static_cast<std::size_t>(relay);
        if (signal == relayed[r] && !m_relayWanted[r]) {
            m_relayWanted[r] = true;
            connectRelay(static_cast<Relay>(relay));
        }
    }
}

void DataSource::connectRelay(Relay relay)
{
    const auto r = static_cast<std::size_t>(relay);
    disconnect(m_connections[r]);
    m_connections[r] = {};
    if (!m_relayWanted[r] || !m_dataset)
        return;
    Dataset *dataset = m_dataset;
    switch (relay) {
    case RelayActive:
        m_connections[r] = connect(dataset, &Dataset::activeChanged, this, &DataSource::activeChanged);
        break;
    case RelayData:
        m_connections[r] = connect(dataset, &Dataset::dataChanged, this, &DataSource::dataChanged);
        break;
    case RelayCurrent:
        m_connections[r] = connect(dataset, &Dataset::currentChanged, this, &DataSource::currentChanged);
        break;
    case RelayState:
        m_connections[r] = connect(dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
        break;
    case RelayField:
        m_connections[r] = connect(dataset, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
        break;
    case RelayMoved:
        m_connections[r] = connect(dataset, &Dataset::recordMoved, this, &DataSource::recordMoved);
        break;
    case RelayCount:
        break;
    }
}

} // namespace vesk
