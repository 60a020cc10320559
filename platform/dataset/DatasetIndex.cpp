#include "platform/dataset/DatasetIndex.h"

#include "platform/Error.h"
#include "platform/dataset/RecordStore.h"

namespace vesk {

namespace {

int compareValues(bool aNull, bool bNull)
{
    return aNull == bNull ? 0 : (aNull ? -1 : 1);
}

template <typename T>
int compareOrdered(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

DatasetIndex::DatasetIndex(QString name, QStringList fieldNames)
    : m_name(std::move(name))
    , m_fieldNames(std::move(fieldNames))
    , m_entries(Less{this})
{
}

bool DatasetIndex::hasColumn(int column) const
{
    for (int c : m_columns) {
        if (c == column)
            return true;
    }
    return false;
}

void DatasetIndex::attach(const RecordStore *store)
{
    m_entries.clear();
    m_columns.clear();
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
        m_entries.insert(m_entries.end(), record);
}

void DatasetIndex::insert(int record)
{
    if (m_store != nullptr)
        m_entries.insert(record);
}

void DatasetIndex::erase(int record)
{
    if (m_store != nullptr)
        m_entries.erase(record);
}

std::vector<int> DatasetIndex::records() const
{
    return std::vector<int>(m_entries.begin(), m_entries.end());
}

std::vector<int> DatasetIndex::recordsMatching(const Key &prefix) const
{
    m_probe = prefix;
    const auto first = m_entries.lower_bound(ProbeLow);
    const auto last = m_entries.upper_bound(ProbeHigh);
    std::vector<int> result;
    for (auto it = first; it != last; ++it)
        result.push_back(*it);
    return result;
}

Key DatasetIndex::keyOf(int record) const
{
    Key key;
    for (int column : m_columns) {
        KeyValue value;
        value.isNull = m_store->isNull(record, column);
        if (!value.isNull) {
            if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
                value.number = m_store->number(record, column);
            else
                value.text = m_store->text(record, column);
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
        return compareValues(aNull, bNull);
    if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
        return compareOrdered(m_store->number(a, column), m_store->number(b, column));
    return m_store->text(a, column).compare(m_store->text(b, column));
}

int DatasetIndex::compareWithProbe(int record) const
{
    // Compares the search key with the record's leading columns: <0 when the key sorts first.
    const std::size_t n = std::min(m_probe.size(), m_columns.size());
    for (std::size_t i = 0; i < n; ++i) {
        const KeyValue &key = m_probe[i];
        const int column = m_columns[i];
        const bool recordNull = m_store->isNull(record, column);
        int c = 0;
        if (key.isNull || recordNull)
            c = compareValues(key.isNull, recordNull);
        else if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
            c = compareOrdered(key.number, m_store->number(record, column));
        else
            c = key.text.compare(m_store->text(record, column));
        if (c != 0)
            return c;
    }
    return 0;
}

bool DatasetIndex::less(int a, int b) const
{
    if (a < 0 || b < 0) {
        if (a < 0 && b < 0)
            return false;
        if (a < 0) {
            const int c = compareWithProbe(b);
            return c != 0 ? c < 0 : a == ProbeLow;
        }
        const int c = compareWithProbe(a);
        return c != 0 ? c > 0 : b == ProbeHigh;
    }
    for (int column : m_columns) {
        const int c = compareColumn(column, a, b);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

} // namespace vesk
