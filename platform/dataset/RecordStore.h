#pragma once

#include "platform/dataset/ChangeLogEntry.h"
#include "platform/dataset/ColumnDef.h"
#include "platform/dataset/RecordBuffer.h"
#include "platform/dataset/RowBlocks.h"
#include "platform/dataset/RowFormat.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vesk {

class RecordStoreObserver;

// The records of one table, shared by every cursor over it (a table and its second cursors).
//
// Storage is by physical row: a row is one stored version of a record, kept compactly in the
// words of a RowFormat, in large blocks. While changes are logged, an edit adds a new row and
// flags the earlier one (which then keeps only the values in which it differs, as an
// EarlierVersion), and a deletion only flags its row, so that the data-packet file can carry
// the whole change log. A logical record is what
// the program sees: it keeps its id through edits, and `order()` lists the visible records in
// the table's natural order (the order of loading and appending; an edited record keeps its
// place).
class RecordStore
{
public:
    explicit RecordStore(Layout layout);

    const Layout &layout() const { return m_layout; }
    int columnCount() const { return static_cast<int>(m_layout.size()); }
    int columnIndex(const QString &name) const; // -1 when absent
    // Position of the column among the number or the text columns of a row.
    int slotOf(int column) const { return m_format.slotOf(column); }

    // Makes the buffer hold every column null (or, with RecordBuffer::Unread, nothing of its
    // own), shaped for this layout.
    void clearBuffer(RecordBuffer &buffer, std::uint8_t flag = 1) const;
    void readRecord(int record, RecordBuffer &into) const;
    // The columns of `into` (shaped for this layout) that are flagged RecordBuffer::Unread
    // take the record's values.
    void readUnread(int record, RecordBuffer &into) const;

    // Logical records.
    // Record ids ascend in the natural order (loading numbers them in order and an append
    // takes the next id), so a record's place is found by binary search.
    const std::vector<int> &order() const;
    int recordCount() const { return m_liveCount; }
    // Ids given so far, removed ones included: every id is below this.
    int idCount() const { return static_cast<int>(m_rowOf.size()); }
    int rowOf(int record) const { return m_rowOf[static_cast<std::size_t>(record)]; }
    bool exists(int record) const { return record >= 0 && record < static_cast<int>(m_rowOf.size()) && rowOf(record) >= 0; }

    bool isNull(int record, int column) const { return rowIsNull(rowOf(record), column); }
    // A number of a record, 0.0 for a null, read inline: a record's current row is a full one.
    double numberOrZero(int record, int column) const
    {
        return numberOrZeroIn(wordsOf(rowOf(record)), column);
    }
    // The numbers of `count` columns of a record (columnOf(i) the i-th), each as
    // numberOrZero reads it, the record's row looked up once.
    template <typename ColumnOf>
    void numbersOrZero(int record, std::size_t count, ColumnOf columnOf, double *out) const
    {
        const std::uint64_t *words = wordsOf(rowOf(record));
        for (std::size_t i = 0; i < count; ++i)
            out[i] = numberOrZeroIn(words, columnOf(i));
    }
    double number(int record, int column) const { return rowNumber(rowOf(record), column); }
    // A view of the stored text, valid until the store next changes.
    QStringView text(int record, int column) const { return rowText(rowOf(record), column); }

    // Hints for a pass over the text of a column in many records (an index built at once):
    // the first starts fetching where a record's row tells where the text lies, the second,
    // some records later, the text itself. Neither changes anything.
    void prefetchTextPlace(int record, int column) const
    {
        __builtin_prefetch(m_format.textPlace(wordsOf(rowOf(record)), column));
    }
    void prefetchText(int record, int column) const
    {
        __builtin_prefetch(m_format.textStart(wordsOf(rowOf(record)), column));
    }

    // Changes. Each notifies the observers. `update` compares with the stored values and does
    // nothing (returns false) when no value differs; the columns that `values` leave unread
    // keep their stored values. While changes are logged, an update whose
    // numbers differ only beyond the digits that the data-packet file keeps is written in
    // place and logged as no change, so that a table in which nothing changed does not grow.
    int insert(const RecordBuffer &values);
    bool update(int record, const RecordBuffer &values);
    void remove(int record);

    // While off, edits and deletions change rows in place and nothing is logged; tables that
    // are never saved need no history.
    void setLogChanges(bool on) { m_logChanges = on; }
    bool logChanges() const { return m_logChanges; }

    // Physical rows, in storage order, as the data-packet file holds them.
    int rowCount() const { return static_cast<int>(m_state.size()); }
    std::uint8_t rowState(int row) const { return m_state[static_cast<std::size_t>(row)]; }
    // A null reads as 0.0, or as the empty text. A record's current row is read inline; the
    // earlier versions that only the file reads take the longer way.
    bool rowIsNull(int row, int column) const
    {
        const std::uint64_t *words = m_rows[static_cast<std::size_t>(row)];
        return isEarlier(words) ? locate(row, column).isNull(m_format, column) : m_format.isNull(words, column);
    }
    double rowNumber(int row, int column) const
    {
        const std::uint64_t *words = m_rows[static_cast<std::size_t>(row)];
        return isEarlier(words) ? locate(row, column).number(m_format, column) : m_format.number(words, column);
    }
    QStringView rowText(int row, int column) const
    {
        const std::uint64_t *words = m_rows[static_cast<std::size_t>(row)];
        return isEarlier(words) ? locate(row, column).text(m_format, column) : m_format.text(words, column);
    }

    const std::vector<ChangeLogEntry> &changeLog() const { return m_changeLog; }

    // Table properties other than the change log, in the order in which they were read.
    using Properties = std::vector<std::pair<QString, QString>>;
    const Properties &properties() const { return m_properties; }

    // Loading: rows are added as stored, then `finishLoad` checks the change log against
    // them and builds the logical records (an edited record's newest version takes the place
    // of its first version). It throws vesk::Error with a description when the log does not
    // fit the rows.
    void appendStoredRow(const RecordBuffer &values, std::uint8_t state);
    void setProperties(Properties properties) { m_properties = std::move(properties); }
    void setChangeLog(std::vector<ChangeLogEntry> log) { m_changeLog = std::move(log); }
    void finishLoad();

    void addObserver(RecordStoreObserver *observer);
    void removeObserver(RecordStoreObserver *observer);

private:
    int appendRow(const RecordBuffer &values, std::uint8_t state);
    // `differing`: every column in which `values` differ bit for bit from the row.
    void writeRow(int row, const RecordBuffer &values, const std::vector<int> &differing);
    bool storesDifferently(int row, const RecordBuffer &values, const std::vector<int> &changed) const;
    void releaseStorageIfEmpty();
    void compactIfWasteful();
    // `differing` lists every column in which `values` differ bit for bit from the row: a
    // change of numbers that keeps the row's length is written in place.
    void placeRow(int row, const RecordBuffer &values, const std::vector<int> &differing);
    // `values` with what they leave unread taken from the row: what a whole row is written from.
    const RecordBuffer &wholeValues(int row, const RecordBuffer &values);
    std::uint64_t *storeWords(const std::vector<std::uint64_t> &words);
    // The row that holds `values`, written into fresh block memory; `size` is its words.
    std::uint64_t *storeRow(const RecordBuffer &values, std::size_t &size);
    std::size_t wordCount(const std::uint64_t *words) const;
    double numberOrZeroIn(const std::uint64_t *words, int column) const
    {
        return m_format.isNull(words, column) ? 0.0 : m_format.number(words, column);
    }
    // The words of a full row: a record's current row always is one.
    const std::uint64_t *wordsOf(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    // Rows that hold an earlier version (EarlierVersion) are marked in the lowest bit of their
    // address, which words never use.
    static bool isEarlier(const std::uint64_t *words)
    {
        return (reinterpret_cast<std::uintptr_t>(words) & 1U) != 0;
    }
    static std::uint64_t *markEarlier(std::uint64_t *words)
    {
        return reinterpret_cast<std::uint64_t *>(reinterpret_cast<std::uintptr_t>(words) | 1U);
    }
    static const std::uint64_t *earlierWords(const std::uint64_t *words)
    {
        return reinterpret_cast<const std::uint64_t *>(reinterpret_cast<std::uintptr_t>(words) & ~std::uintptr_t{1});
    }
    // Where a stored row's value of a column lies: in a full row, or kept by an earlier version.
    struct Located
    {
        const std::uint64_t *row = nullptr;
        const std::uint64_t *value = nullptr;
        bool isNull(const RowFormat &format, int column) const;
        double number(const RowFormat &format, int column) const;
        QStringView text(const RowFormat &format, int column) const;
    };
    Located locate(int row, int column) const;

    Layout m_layout;
    RowFormat m_format;

    RowBlocks m_blocks;
    std::vector<std::uint64_t *> m_rows; // where each row's words start
    // Per row, the row of the earlier version that it replaced, or -1; it ends at the last
    // row that has one.
    std::vector<int> m_earlierRow;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint64_t> m_encoded; // an earlier version that keeps more values
    // Words of rows that were rewritten elsewhere because they grew or shrank.
    std::size_t m_wastedWords = 0;

    std::vector<int> m_rowOf; // per logical record; -1 once removed
    // Removed ids leave the order lazily: a removal in the middle of a large table costs no
    // shift until the natural order is next asked for.
    mutable std::vector<int> m_order;
    mutable bool m_orderHasGaps = false;
    int m_liveCount = 0;

    bool m_logChanges = true;
    std::vector<ChangeLogEntry> m_changeLog;
    Properties m_properties;
    std::vector<RecordStoreObserver *> m_observers;
    std::vector<int> m_changedColumns;
    std::vector<int> m_differingColumns; // bit for bit: what an earlier version keeps
    RecordBuffer m_wholeValues;
};

// Told of every change of a store's records, so that each cursor can keep its indexes, its
// position and its views in step.
class RecordStoreObserver
{
public:
    virtual void recordInserted(int record) = 0;
    virtual void recordAboutToChange(int record, const std::vector<int> &columns) = 0;
    virtual void recordChanged(int record, const std::vector<int> &columns) = 0;
    virtual void recordAboutToBeRemoved(int record) = 0;
    virtual void recordRemoved(int record) = 0;

protected:
    ~RecordStoreObserver() = default;
};

} // namespace vesk
