#pragma once

#include "platform/dataset/KeyValue.h"

#include <QString>
#include <QStringList>

#include <unordered_map>
#include <vector>

namespace vesk {

class RecordStore;

// An ordering of a store's records by one or more fields. Nulls sort first; records with
// equal keys keep the order in which they were added to the table.
//
// In keys, a null text equals the empty text: a sample typed without a number links to the
// records written for it, which carry that number as an empty text.
//
// The records of one key are found by hashing, kept up to date record by record, so that a
// detail following its master costs the same whatever the table's size. The full order is
// sorted when someone walks the whole index, and kept up to date while records are removed
// or added at its end.
class DatasetIndex
{
public:
    DatasetIndex(QString name, QStringList fieldNames);

    const QString &name() const { return m_name; }
    const QStringList &fieldNames() const { return m_fieldNames; }
    const std::vector<int> &columns() const { return m_columns; }
    bool hasColumn(int column) const;

    // Binds the index to a store (or unbinds it with nullptr) and indexes its records.
    // Throws vesk::Error when the store lacks one of the fields.
    void attach(const RecordStore *store);
    bool isAttached() const { return m_store != nullptr; }

    // Keep the index in step: erase a record before its key fields change or it goes, and
    // insert it after it was added or changed.
    void insert(int record);
    void erase(int record);

    // Every record in index order, or those whose leading key fields equal `prefix`.
    const std::vector<int> &records() const;
    // `into` keeps its memory: a detail looks its records up again at every move of its master.
    void recordsMatching(const Key &prefix, std::vector<int> &into) const;
    Key keyOf(int record) const;
    // Whether the record's leading key fields equal `prefix`.
    bool keyStartsWith(int record, const Key &prefix) const;
    // Position of a record of the index in records().
    int positionOf(int record) const;

private:
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const;
    };

    bool less(int a, int b) const;
    int compareColumn(int column, int a, int b) const;

    QString m_name;
    QStringList m_fieldNames;
    std::vector<int> m_columns;
    const RecordStore *m_store = nullptr;
    std::unordered_map<Key, std::vector<int>, KeyHash> m_byKey; // ids ascending per key
    mutable std::vector<int> m_sorted;
    mutable bool m_sortedValid = false;
};

} // namespace vesk
