#pragma once

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Field.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace vesk {

// The records of the table a data source shows, as a Qt table model: one row per visible
// record, one column per field. It copies nothing: every cell is read from the table when the
// view asks for it, so a table of any length costs only the rows on screen. Numbers show by
// their field's display format and edit in full precision. While a new record is pending it
// shows as one more row at the end.
class DbGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // fieldNames: the columns in order; empty for every field of the table.
    explicit DbGridModel(DataSource *source, QStringList fieldNames = {},
                         QObject *parent = nullptr);

    Dataset *dataset() const;
    Field fieldAt(int column) const;
    // The row of the table's current record (the pending one while appending); -1 for none.
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Makes the row current, puts the table in edit state and writes the value; the table
    // posts the record when it moves to another. Errors are thrown as vesk::Error; a refused
    // value leaves the table as pending as it was before.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // A column heading other than the field's name, and a column that cannot be edited in an
    // otherwise editable grid.
    void setColumnTitle(int column, const QString &title);
    void setColumnReadOnly(int column, bool readOnly);
    bool isColumnReadOnly(int column) const;

Q_SIGNALS:
    // The table's current record moved to another row.
    void currentRowChanged(int row);

private:
    void rebuild();
    void recordsChanged();
    void currentMoved();
    void pendingFieldChanged(int field);
    bool isPendingRow(int row) const;
    int storedRowCount() const;
    QString cellText(int row, int column, bool forEditing) const;

    QPointer<DataSource> m_source;
    QStringList m_fieldNames;
    std::vector<Field> m_fields;
    int m_rowCount = 0;
    bool m_readOnly = false;
    QHash<int, QString> m_columnTitles;
    QSet<int> m_readOnlyColumns;
};

} // namespace vesk
