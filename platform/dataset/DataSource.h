#pragma once

#include <QObject>
#include <QPointer>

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

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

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
    void forwardFieldChanges();

    QPointer<Dataset> m_dataset;
    bool m_forwardFieldChanges = false;
    QMetaObject::Connection m_connections[6];
};

} // namespace vesk
