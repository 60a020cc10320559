#pragma once

#include "platform/dataset/KeyValue.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

class RecordStore;

// An ordering of a store's records by one or more fields. Nulls sort first; records with
// equal keys keep the order in which they were added to the table.
//
// In keys, a null text equals the empty text: a sample typed without a number links to the
// records written for it, which carry that number as an empty text.
//
// The records of one key are found by hashing, so that a detail following its master costs
// the same whatever the table's size. The index keeps no copy of any key: a flat table of
// slots, one per key, names the first and last record of that key, and the records of one
// key are chained in id order through two arrays indexed by record id. Records added to the
// table are indexed only when the index is next asked something: a view that nobody reads
// while a calculation appends a million results costs nothing until it is read, and then
// one pass. Records erased are unlinked the next time the chains are used, or all at once
// when none is left. The full order is sorted when someone walks the whole index, and kept up to date
// while records are removed or added at its end.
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
    // Starts loading the slot where the records of `key` are found into the processor's
    // cache, ahead of the lookup of that key that a detail makes soon after its master moved.
    // A hint only: it changes nothing, and a lookup of another key is merely not sped up.
    void prefetch(const Key &key) const;
    // Whether the record's leading key fields equal `prefix`.
    bool keyStartsWith(int record, const Key &prefix) const;
    // Position of a record of the index in records().
    int positionOf(int record) const;

private:
    // Twelve bytes, so that a table of a million keys spans as few pages as it can.
    using Hash = std::uint32_t;
    struct Slot
    {
        Hash hash = 0;
        int head = -1; // first record of the key; -1 for an empty slot
        int tail = -1; // last record of the key
    };
    static constexpr int NotIndexed = -2;

    void catchUp() const;
    // Links a record whose key hashes to `hash`.
    void link(int record, Hash hash) const;
    void unlink(int record) const;
    void unlinkRemoved() const;
    Hash recordHash(int record) const;
    Hash keyHash(const Key &key) const;
    bool sameKey(int a, int b) const;
    bool matches(int record, const Key &key, std::size_t count) const;
    QStringView textOrEmpty(int record, int column) const;
    std::size_t home(Hash hash) const;
    void prefetchSlot(Hash hash) const;
    // The record after the last one found, when it is linked and holds `key`.
    bool hintHolds(const Key &key) const;
    // The slot whose key hashes to `hash` and whose head record `sameKeyAs` accepts, or else
    // the empty slot where that key would go.
    template <typename SameKey>
    std::size_t findSlot(Hash hash, SameKey sameKeyAs) const;
    void grow() const;
    // Rehashes the slots into a table of 2^bits of them.
    void resizeSlots(int bits) const;
    // The size of the smallest table that links `keys` keys.
    static int slotBitsFor(std::size_t keys);
    void removeSlot(std::size_t slot) const;

    bool isNumber(int column) const;
    void sortAll() const; // fills m_sorted with every indexed record in index order
    bool less(int a, int b) const;
    int compareColumn(int column, int a, int b) const;

    QString m_name;
    QStringList m_fieldNames;
    std::vector<int> m_columns;
    const RecordStore *m_store = nullptr;

    // Records with an id from here on are still to be indexed.
    mutable int m_indexedEnd = 0;
    mutable std::vector<Slot> m_slots; // open addressing, a power of two long
    mutable std::size_t m_usedSlots = 0;
    mutable int m_slotBits = 0;
    mutable std::vector<int> m_next; // per record id: the next record of its key, -1 at the end
    mutable std::vector<int> m_prev; // per record id: the one before, -1 at the head, NotIndexed
    mutable std::vector<Hash> m_hashOf; // per record id: the hash it was linked under
    mutable std::size_t m_linkedCount = 0;     // records linked and not erased since
    // The record after the last record of the last key found: a detail following its master
    // through records written in the master's order asks for that record's key next, and
    // finds its chain there without the slot table.
    mutable int m_hint = -1;
    // Records erased but still chained: they are unlinked only when the chains are next used,
    // so that a table emptied record by record drops its whole index at once.
    mutable std::vector<int> m_erased;
    mutable std::vector<int> m_sorted;
    mutable bool m_sortedValid = false;
};

} // namespace vesk
