#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

namespace vesk {

class Dataset;

// Binds views (grids, navigators, field edits) and detail tables to a table. It passes on
// the table's notifications, and keeps passing on those of whichever table it is set to.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(Dataset *dataset, QObject *parent = nullptr);
    ~DataSource() override;

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

    // Detail tables linked to this source. They follow its table's current record, told of
    // every move by a direct call rather than a signal: a norm run moves the sample table
    // several times per sample.
    void addDetail(Dataset *detail);
    void removeDetail(Dataset *detail);

Q_SIGNALS:
    // The data source now shows another table.
    void datasetChanged();
    // The table was opened, closed or got a new layout: views rebuild from scratch.
    void activeChanged();
    // The visible records changed: added, removed, changed, reordered or refiltered.
    void dataChanged();
    // Another record became the current one.
    void currentChanged();
    // The table entered or left edit or insert state.
    void stateChanged();
    // A value of the pending record was set (field index).
    void fieldChanged(int field);
    // The current record or its values may have changed; never muted (detail links use it).
    void recordMoved();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    friend class Dataset;

    void datasetMoved(); // called by the table
    void registerWithDataset();

    // The table's notifications this source passes on, each once someone listens to it.
    enum Relay { RelayActive, RelayData, RelayCurrent, RelayState, RelayField, RelayMoved, RelayCount };

    void connectRelay(Relay relay);

    QPointer<Dataset> m_dataset;
    std::array<bool, RelayCount> m_relayWanted{};
    std::array<QMetaObject::Connection, RelayCount> m_connections;
    std::vector<Dataset *> m_details;
    Dataset *m_registeredWith = nullptr; // the table that tells this source of its moves
};

} // namespace vesk
