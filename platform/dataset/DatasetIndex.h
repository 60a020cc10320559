#pragma once

#include "platform/dataset/KeyValue.h"

#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace vesk {

class RecordStore;

// An ordering of a store's records by one or more columns, kept up to date record by record
// so that finding the records of one key is a lookup. Nulls sort first; records with equal
// keys keep the order in which they were added to the table.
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

    void insert(int record);
    void erase(int record);

    // Every record in index order, or those whose leading key columns equal `prefix`.
    std::vector<int> records() const;
    std::vector<int> recordsMatching(const Key &prefix) const;
    Key keyOf(int record) const;

private:
    // Entries are record ids; the two negative ids stand for the search key, sorting before
    // (-1) or after (-2) every record that shares it.
    static constexpr int ProbeLow = -1;
    static constexpr int ProbeHigh = -2;
    struct Less
    {
        const DatasetIndex *index;
        bool operator()(int a, int b) const { return index->less(a, b); }
    };
    bool less(int a, int b) const;
    int compareColumn(int column, int a, int b) const;
    int compareWithProbe(int record) const;

    QString m_name;
    QStringList m_fieldNames;
    std::vector<int> m_columns;
    const RecordStore *m_store = nullptr;
    std::set<int, Less> m_entries;
    mutable Key m_probe;
};

} // namespace vesk
