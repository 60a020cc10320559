#include "platform/dataset/DatasetIndex.h"

#include "platform/Error.h"
#include "platform/dataset/RecordStore.h"

#include <QHash>

#include <algorithm>

namespace vesk {

namespace {

template <typename T>
int compareOrdered(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

std::size_t DatasetIndex::KeyHash::operator()(const Key &key) const
{
    std::size_t seed = 0;
    for (const KeyValue &value : key) {
        std::size_t h = 0;
        if (!value.isNull)
            h = value.text.isEmpty() ? qHash(value.number) : qHash(value.text);
        seed ^= h + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    }
    return seed;
}

DatasetIndex::DatasetIndex(QString name, QStringList fieldNames)
    : m_name(std::move(name))
    , m_fieldNames(std::move(fieldNames))
{
}

bool DatasetIndex::hasColumn(int column) const
{
    return std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end();
}

void DatasetIndex::attach(const RecordStore *store)
{
    m_byKey.clear();
    m_columns.clear();
    m_sorted.clear();
    m_sortedValid = false;
    m_store = nullptr;
    if (store == nullptr)
        return;
    std::vector<int> columns;
    for (const QString &fieldName : m_fieldNames) {
        const int column = store->columnIndex(fieldName);
        if (column < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(fieldName));
        columns.push_back(column);
    }
    m_columns = std::move(columns);
    m_store = store;
    for (int record : store->order())
        insert(record);
}

void DatasetIndex::insert(int record)
{
    if (m_store == nullptr)
        return;
    std::vector<int> &ids = m_byKey[keyOf(record)];
    // New records take the highest id, so this is nearly always a push at the end.
    if (ids.empty() || ids.back() < record)
        ids.push_back(record);
    else
        ids.insert(std::lower_bound(ids.begin(), ids.end(), record), record);
    // The full order stays valid while records come at its end (appends to an ordered
    // table); one that lands inside it is sorted in when the order is next walked, so that
    // many inserts cost one sort, not one shift each.
    if (m_sortedValid) {
        if (m_sorted.empty() || less(m_sorted.back(), record)) {
            m_sorted.push_back(record);
        } else {
            m_sorted.clear();
            m_sortedValid = false;
        }
    }
}

void DatasetIndex::erase(int record)
{
    if (m_store == nullptr)
        return;
    const auto bucket = m_byKey.find(keyOf(record));
    if (bucket == m_byKey.end())
        return;
    std::vector<int> &ids = bucket->second;
    const auto it = std::lower_bound(ids.begin(), ids.end(), record);
    if (it != ids.end() && *it == record)
        ids.erase(it);
    if (ids.empty())
        m_byKey.erase(bucket);
    if (m_sortedValid) {
        const int position = positionOf(record);
        if (position >= 0)
            m_sorted.erase(m_sorted.begin() + position);
    }
}

int DatasetIndex::positionOf(int record) const
{
    const std::vector<int> &sorted = records();
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), record,
                                     [this](int a, int b) { return less(a, b); });
    return at != sorted.end() && *at == record ? static_cast<int>(at - sorted.begin()) : -1;
}

const std::vector<int> &DatasetIndex::records() const
{
    if (!m_sortedValid) {
        m_sorted.clear();
        for (const auto &[key, ids] : m_byKey)
            m_sorted.insert(m_sorted.end(), ids.begin(), ids.end());
        std::sort(m_sorted.begin(), m_sorted.end(), [this](int a, int b) { return less(a, b); });
        m_sortedValid = true;
    }
    return m_sorted;
}

void DatasetIndex::recordsMatching(const Key &prefix, std::vector<int> &into) const
{
    into.clear();
    if (prefix.size() >= m_columns.size()) {
        const auto bucket = prefix.size() == m_columns.size()
                                ? m_byKey.find(prefix)
                                : m_byKey.find(Key(prefix.begin(), prefix.begin() + static_cast<std::ptrdiff_t>(m_columns.size())));
        if (bucket != m_byKey.end())
            into.assign(bucket->second.begin(), bucket->second.end());
        return;
    }
    // A key on the leading fields only: the records of the full order that share it.
    for (int record : records()) {
        if (keyStartsWith(record, prefix))
            into.push_back(record);
    }
}

bool DatasetIndex::keyStartsWith(int record, const Key &prefix) const
{
    // Compares as the record's key cut or padded with nulls to the prefix's length would,
    // without building it.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const KeyValue &wanted = prefix[i];
        const int column = i < m_columns.size() ? m_columns[i] : -1;
        if (column >= 0
            && m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::WideString) {
            if (wanted.isNull || wanted.number != 0.0)
                return false;
            if (m_store->isNull(record, column) ? !wanted.text.isEmpty()
                                                : m_store->text(record, column) != wanted.text)
                return false;
            continue;
        }
        const bool isNull = column < 0 || m_store->isNull(record, column);
        if (isNull != wanted.isNull)
            return false;
        if (isNull) {
            if (wanted.number != 0.0 || !wanted.text.isEmpty())
                return false;
            continue;
        }
        if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float) {
            if (m_store->number(record, column) != wanted.number || !wanted.text.isEmpty())
                return false;
        } else if (m_store->text(record, column) != wanted.text || wanted.number != 0.0) {
            return false;
        }
    }
    return true;
}

Key DatasetIndex::keyOf(int record) const
{
    Key key;
    key.reserve(m_columns.size());
    for (int column : m_columns) {
        KeyValue value;
        value.isNull = m_store->isNull(record, column);
        if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::WideString) {
            if (!value.isNull)
                value.text = m_store->text(record, column);
            value.isNull = false;
        } else if (!value.isNull) {
            value.number = m_store->number(record, column);
        }
        key.push_back(std::move(value));
    }
    return key;
}

int DatasetIndex::compareColumn(int column, int a, int b) const
{
    const bool aNull = m_store->isNull(a, column);
    const bool bNull = m_store->isNull(b, column);
    if (aNull || bNull)
        return compareOrdered(!aNull, !bNull);
    if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
        return compareOrdered(m_store->number(a, column), m_store->number(b, column));
    return m_store->text(a, column).compare(m_store->text(b, column));
}

bool DatasetIndex::less(int a, int b) const
{
    for (int column : m_columns) {
        const int c = compareColumn(column, a, b);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

} // namespace vesk
