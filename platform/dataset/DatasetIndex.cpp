#include "platform/dataset/DatasetIndex.h"

#include "platform/Error.h"
#include "platform/dataset/KeyPrefix.h"
#include "platform/dataset/RecordStore.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vesk {

namespace {

template <typename T>
int compareOrdered(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::size_t numberHash(double number)
{
    if (number == 0.0)
        return 1; // 0 and -0 are one key
    if (number != number)
        return 2; // so are all undefined numbers within one chain
    return qHash(number);
}

std::uint64_t combine(std::uint64_t seed, std::uint64_t h)
{
    return seed ^ (h + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

std::uint32_t fold(std::uint64_t seed)
{
    return static_cast<std::uint32_t>(seed ^ (seed >> 32));
}

} // namespace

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
    m_columns.clear();
    m_sorted.clear();
    m_sortedValid = false;
    m_slots.clear();
    m_usedSlots = 0;
    m_slotBits = 0;
    m_next.clear();
    m_prev.clear();
    m_hashOf.clear();
    m_linkedCount = 0;
    m_hint = -1;
    m_erased.clear();
    m_indexedEnd = 0;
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
    m_store = store; // its records are indexed when the index is first asked
}

bool DatasetIndex::isNumber(int column) const
{
    return m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float;
}

// --- keeping in step ----------------------------------------------------------------------------

void DatasetIndex::insert(int record)
{
    // A record that came after the last question is indexed with its values of that moment
    // when the index is next asked.
    if (m_store == nullptr || record >= m_indexedEnd)
        return;
    unlinkRemoved();
    if (m_prev[static_cast<std::size_t>(record)] != NotIndexed)
        return;
    link(record, recordHash(record));
}

void DatasetIndex::erase(int record)
{
    if (m_store == nullptr || record >= m_indexedEnd
        || m_prev[static_cast<std::size_t>(record)] == NotIndexed)
        return;
    if (m_sortedValid && !m_sorted.empty() && m_sorted.back() == record) {
        m_sorted.pop_back(); // a table emptied from its last record towards its first
    } else if (m_sortedValid) {
        const auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), record,
                                         [this](int a, int b) { return less(a, b); });
        if (at != m_sorted.end() && *at == record)
            m_sorted.erase(at);
    }
    m_erased.push_back(record);
    --m_linkedCount;
}

void DatasetIndex::unlinkRemoved() const
{
    if (m_erased.empty())
        return;
    if (m_linkedCount == 0) {
        // Nothing is left: the whole index goes at once.
        std::vector<Slot>().swap(m_slots);
        m_usedSlots = 0;
        m_slotBits = 0;
        std::fill(m_next.begin(), m_next.end(), -1);
        std::fill(m_prev.begin(), m_prev.end(), NotIndexed);
    } else {
        for (int record : m_erased)
            unlink(record);
    }
    m_erased.clear();
}

void DatasetIndex::catchUp() const
{
    const int end = m_store->idCount();
    if (m_indexedEnd >= end)
        return;
    unlinkRemoved();
    m_next.resize(static_cast<std::size_t>(end), -1);
    m_prev.resize(static_cast<std::size_t>(end), NotIndexed);
    m_hashOf.resize(static_cast<std::size_t>(end), 0);
    // Room for every new record as a key of its own, made at once where they are at least as
    // many as the keys linked so far: a million results indexed after a run would otherwise
    // rehash their growing table some twenty times. Where keys repeat, the table is cut to fit
    // afterwards, never below the size it had. (Made for a few records, and cut again, it
    // would rehash every key for each record of a known key that a table gains.)
    const int bitsBefore = m_slotBits;
    const auto adding = static_cast<std::size_t>(end - m_indexedEnd);
    if (const int roomy = slotBitsFor(m_usedSlots + adding); adding >= m_usedSlots && roomy > m_slotBits)
        resizeSlots(roomy);
    // Each record's text is fetched in two steps ahead of its hashing (where the row tells
    // where the text lies, then the text), and its slot ahead of its linking: a table indexed
    // at once then waits for many rows and slots together instead of for one after the other.
    const int start = m_indexedEnd;
    const int ahead = std::min(16, end - start);
    const auto due = [this, start, end](int record) {
        return record >= start && record < end && m_store->exists(record);
    };
    for (int record = start - 3 * ahead; record < end; ++record) {
        if (const int r = record + 3 * ahead; due(r)) {
            for (int column : m_columns) {
                if (!isNumber(column))
                    m_store->prefetchTextPlace(r, column);
            }
        }
        if (const int r = record + 2 * ahead; due(r)) {
            for (int column : m_columns) {
                if (!isNumber(column))
                    m_store->prefetchText(r, column); // a null text: the row's start
            }
        }
        if (const int r = record + ahead; due(r)) {
            m_hashOf[static_cast<std::size_t>(r)] = recordHash(r);
            prefetchSlot(m_hashOf[static_cast<std::size_t>(r)]);
        }
        if (due(record))
            link(record, m_hashOf[static_cast<std::size_t>(record)]);
    }
    if (const int fit = std::max(slotBitsFor(m_usedSlots), bitsBefore); fit < m_slotBits)
        resizeSlots(fit);
    m_indexedEnd = end;
}

void DatasetIndex::link(int record, Hash hash) const
{
    if ((m_usedSlots + 1) * 2 > m_slots.size())
        grow();
    Slot &slot = m_slots[findSlot(hash, [&](int head) { return sameKey(head, record); })];
    const auto r = static_cast<std::size_t>(record);
    m_hashOf[r] = hash;
    ++m_linkedCount;
    if (slot.head < 0) {
        slot = {hash, record, record};
        ++m_usedSlots;
        m_prev[r] = -1;
        m_next[r] = -1;
    } else if (slot.tail < record) {
        // New records take the highest id: nearly always a link at the end of the chain.
        m_next[static_cast<std::size_t>(slot.tail)] = record;
        m_prev[r] = slot.tail;
        m_next[r] = -1;
        slot.tail = record;
    } else {
        int before = -1;
        int at = slot.head;
        while (at >= 0 && at < record) {
            before = at;
            at = m_next[static_cast<std::size_t>(at)];
        }
        m_prev[r] = before;
        m_next[r] = at;
        if (before >= 0)
            m_next[static_cast<std::size_t>(before)] = record;
        else
            slot.head = record;
        m_prev[static_cast<std::size_t>(at)] = record;
    }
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

void DatasetIndex::unlink(int record) const
{
    // The record may be gone from the store: its chain tells which key it had.
    int head = record;
    while (m_prev[static_cast<std::size_t>(head)] >= 0)
        head = m_prev[static_cast<std::size_t>(head)];
    const auto r = static_cast<std::size_t>(record);
    const std::size_t s = findSlot(m_hashOf[r], [head](int slotHead) { return slotHead == head; });
    Slot &slot = m_slots[s];
    const int before = m_prev[r];
    const int after = m_next[r];
    if (before >= 0)
        m_next[static_cast<std::size_t>(before)] = after;
    else
        slot.head = after;
    if (after >= 0)
        m_prev[static_cast<std::size_t>(after)] = before;
    else
        slot.tail = before;
    m_prev[r] = NotIndexed;
    m_next[r] = -1;
    if (slot.head < 0)
        removeSlot(s);
}

// --- the slot table -----------------------------------------------------------------------------

std::size_t DatasetIndex::home(Hash hash) const
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull)
                                    >> (64 - m_slotBits));
}

void DatasetIndex::prefetchSlot(Hash hash) const
{
    // A slot may straddle two cache lines.
    if (m_slots.empty())
        return;
    const Slot *slot = &m_slots[home(hash)];
    __builtin_prefetch(slot);
    __builtin_prefetch(reinterpret_cast<const char *>(slot + 1) - 1);
}

template <typename SameKey>
std::size_t DatasetIndex::findSlot(Hash hash, SameKey sameKeyAs) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.head < 0 || (slot.hash == hash && sameKeyAs(slot.head)))
            return i;
    }
}

int DatasetIndex::slotBitsFor(std::size_t keys)
{
    // At most half the slots are used, so that a probe run stays short.
    return std::max(4, static_cast<int>(std::bit_width((keys + 1) * 2 - 1)));
}

void DatasetIndex::grow() const
{
    resizeSlots(std::max(m_slotBits + 1, 4));
}

void DatasetIndex::resizeSlots(int bits) const
{
    std::vector<Slot> old = std::move(m_slots);
    m_slotBits = bits;
    m_slots.assign(std::size_t{1} << m_slotBits, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.head < 0)
            continue;
        std::size_t i = home(slot.hash);
        while (m_slots[i].head >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void DatasetIndex::removeSlot(std::size_t slot) const
{
    // Later slots of the same probe run move up into the hole, so that no search stops early.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    for (std::size_t j = (hole + 1) & mask; m_slots[j].head >= 0; j = (j + 1) & mask) {
        const std::size_t k = home(m_slots[j].hash);
        const bool staysBehind = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
        if (!staysBehind) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    --m_usedSlots;
}

bool DatasetIndex::hintHolds(const Key &key) const
{
    // Only a linked record is in the chain of its key; one erased and not yet unlinked may be
    // gone from the store.
    return m_hint >= 0 && m_hint < m_indexedEnd && m_erased.empty()
           && m_prev[static_cast<std::size_t>(m_hint)] != NotIndexed && m_store->exists(m_hint)
           && matches(m_hint, key, m_columns.size());
}

// --- keys -----------------------------------------------------------------------------------------

DatasetIndex::Hash DatasetIndex::recordHash(int record) const
{
    std::uint64_t seed = 0;
    for (int column : m_columns) {
        std::size_t h = 0;
        if (!isNumber(column))
            h = m_store->isNull(record, column) ? qHash(QStringView()) : qHash(m_store->text(record, column));
        else if (!m_store->isNull(record, column))
            h = numberHash(m_store->number(record, column));
        seed = combine(seed, h);
    }
    return fold(seed);
}

DatasetIndex::Hash DatasetIndex::keyHash(const Key &key) const
{
    // Hashed as the record that holds the key would be; a value of the other kind than its
    // column can match no record, so how it hashes does not matter.
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const KeyValue &value = key[i];
        std::size_t h = 0;
        if (!isNumber(m_columns[i]))
            h = qHash(value.text);
        else if (!value.isNull)
            h = numberHash(value.number);
        seed = combine(seed, h);
    }
    return fold(seed);
}

bool DatasetIndex::sameKey(int a, int b) const
{
    for (int column : m_columns) {
        if (!isNumber(column)) {
            if (textOrEmpty(a, column) != textOrEmpty(b, column))
                return false;
            continue;
        }
        const bool aNull = m_store->isNull(a, column);
        if (aNull != m_store->isNull(b, column))
            return false;
        if (aNull)
            continue;
        const double x = m_store->number(a, column);
        const double y = m_store->number(b, column);
        if (!(x == y || (x != x && y != y)))
            return false;
    }
    return true;
}

QStringView DatasetIndex::textOrEmpty(int record, int column) const
{
    return m_store->isNull(record, column) ? QStringView() : m_store->text(record, column);
}

bool DatasetIndex::matches(int record, const Key &key, std::size_t count) const
{
    // Compares as the record's key cut or padded with nulls to `count` values would, without
    // building it.
    for (std::size_t i = 0; i < count; ++i) {
        const KeyValue &wanted = key[i];
        const int column = i < m_columns.size() ? m_columns[i] : -1;
        if (column >= 0 && !isNumber(column)) {
            if (wanted.isNull || wanted.number != 0.0 || textOrEmpty(record, column) != wanted.text)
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
        if (isNumber(column)) {
            if (m_store->number(record, column) != wanted.number || !wanted.text.isEmpty())
                return false;
        } else if (m_store->text(record, column) != wanted.text || wanted.number != 0.0) {
            return false;
        }
    }
    return true;
}

bool DatasetIndex::keyStartsWith(int record, const Key &prefix) const
{
    return matches(record, prefix, prefix.size());
}

// --- questions ------------------------------------------------------------------------------------

int DatasetIndex::positionOf(int record) const
{
    const std::vector<int> &sorted = records();
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), record,
                                     [this](int a, int b) { return less(a, b); });
    return at != sorted.end() && *at == record ? static_cast<int>(at - sorted.begin()) : -1;
}

const std::vector<int> &DatasetIndex::records() const
{
    if (m_store == nullptr)
        return m_sorted;
    catchUp();
    if (!m_sortedValid) {
        sortAll();
        m_sortedValid = true;
    }
    return m_sorted;
}

void DatasetIndex::sortAll() const
{
    unlinkRemoved();
    std::vector<KeyPrefix> entries;
    entries.reserve(m_linkedCount);
    const int first = m_columns.front();
    const bool number = isNumber(first);
    // In id order, which is the order of the rows in the store, not in the random one of the
    // slots: each record is read where the one before it ended.
    for (int record = 0; record < m_indexedEnd; ++record) {
        if (m_prev[static_cast<std::size_t>(record)] == NotIndexed)
            continue;
        KeyPrefix entry;
        entry.record = record;
        entry.hasValue = !m_store->isNull(record, first);
        if (entry.hasValue && number)
            entry.setNumber(m_store->number(record, first));
        else if (entry.hasValue)
            entry.setText(m_store->text(record, first));
        entries.push_back(entry);
    }
    sortKeyPrefixes(entries);
    m_sorted.clear();
    m_sorted.reserve(entries.size());
    for (const KeyPrefix &entry : entries)
        m_sorted.push_back(entry.record);
    // Records whose prefixes tie are ordered by their whole keys.
    const auto tied = [](const KeyPrefix &a, const KeyPrefix &b) {
        return a.hasValue == b.hasValue && a.high == b.high && a.low == b.low;
    };
    for (std::size_t begin = 0; begin < entries.size();) {
        std::size_t end = begin + 1;
        while (end < entries.size() && tied(entries[begin], entries[end]))
            ++end;
        if (end - begin > 1) {
            const auto at = m_sorted.begin();
            std::sort(at + static_cast<std::ptrdiff_t>(begin), at + static_cast<std::ptrdiff_t>(end),
                      [this](int a, int b) { return less(a, b); });
        }
        begin = end;
    }
}

void DatasetIndex::recordsMatching(const Key &prefix, std::vector<int> &into) const
{
    into.clear();
    if (m_store == nullptr)
        return;
    catchUp();
    if (prefix.size() >= m_columns.size()) {
        unlinkRemoved();
        if (m_slots.empty())
            return;
        int head = -1;
        if (hintHolds(prefix)) {
            head = m_hint;
            while (m_prev[static_cast<std::size_t>(head)] >= 0)
                head = m_prev[static_cast<std::size_t>(head)];
        } else {
            head = m_slots[findSlot(keyHash(prefix), [&](int slotHead) {
                       return matches(slotHead, prefix, m_columns.size());
                   })].head;
        }
        for (int record = head; record >= 0; record = m_next[static_cast<std::size_t>(record)])
            into.push_back(record);
        if (!into.empty())
            m_hint = into.back() + 1;
        return;
    }
    // A key on the leading fields only: the records of the full order that share it.
    for (int record : records()) {
        if (keyStartsWith(record, prefix))
            into.push_back(record);
    }
}

void DatasetIndex::prefetch(const Key &key) const
{
    if (m_store == nullptr || m_slots.empty() || key.size() < m_columns.size() || hintHolds(key))
        return;
    // In a table of a million keys the slot is a miss of every cache: the lookup that
    // follows finds it loaded.
    prefetchSlot(keyHash(key));
}

// --- order ------------------------------------------------------------------------------------------

int DatasetIndex::compareColumn(int column, int a, int b) const
{
    const bool aNull = m_store->isNull(a, column);
    const bool bNull = m_store->isNull(b, column);
    if (aNull || bNull)
        return compareOrdered(!aNull, !bNull);
    if (isNumber(column))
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
