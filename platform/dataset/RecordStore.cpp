#include "platform/dataset/RecordStore.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/EarlierVersion.h"

#include <QScopeGuard>

#include <algorithm>

namespace vesk {

RecordStore::RecordStore(Layout layout)
    : m_layout(std::move(layout))
    , m_format(m_layout)
{
}

int RecordStore::columnIndex(const QString &name) const
{
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        if (m_layout[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void RecordStore::clearBuffer(RecordBuffer &buffer, std::uint8_t flag) const
{
    buffer.numbers.assign(m_format.numberCount(), 0.0);
    // Each text let go inline, and only where it holds one: assigning a null text to each
    // is a call into the library per text, for each record appended or edited.
    buffer.texts.resize(m_format.textCount());
    for (QString &text : buffer.texts)
        text.clear();
    buffer.nulls.assign(m_layout.size(), flag);
}

void RecordStore::readRecord(int record, RecordBuffer &into) const
{
    clearBuffer(into, RecordBuffer::Unread);
    readUnread(record, into);
}

void RecordStore::readUnread(int record, RecordBuffer &into) const
{
    m_format.decodeUnread(wordsOf(rowOf(record)), into);
}

const RecordBuffer &RecordStore::wholeValues(int row, const RecordBuffer &values)
{
    if (std::find(values.nulls.begin(), values.nulls.end(), RecordBuffer::Unread) == values.nulls.end())
        return values;
    m_wholeValues = values;
    m_format.decodeUnread(wordsOf(row), m_wholeValues);
    return m_wholeValues;
}

int RecordStore::appendRow(const RecordBuffer &values, std::uint8_t state)
{
    const int row = rowCount();
    std::size_t size = 0;
    m_rows.push_back(storeRow(values, size));
    m_state.push_back(state);
    return row;
}

std::uint64_t *RecordStore::storeWords(const std::vector<std::uint64_t> &words)
{
    // A table without columns stores rows of no words, from an empty vector without memory.
    std::uint64_t *stored = m_blocks.allocate(words.size());
    std::copy(words.begin(), words.end(), stored);
    return stored;
}

std::uint64_t *RecordStore::storeRow(const RecordBuffer &values, std::size_t &size)
{
    const std::size_t most = m_format.mostWords(values);
    std::uint64_t *stored = m_blocks.allocate(most);
    size = m_format.encode(values, stored);
    m_blocks.giveBack(most - size);
    // The table's next row goes right after this one, into memory that the system or another
    // thread filled last: its cache lines are fetched now, while the caller computes that row,
    // so that writing it does not wait for each of them in turn. (A prefetch past the end of
    // the block never faults.)
    constexpr std::size_t WordsPerLine = 64 / sizeof(std::uint64_t);
    for (std::size_t ahead = 0; ahead < most; ahead += WordsPerLine)
        __builtin_prefetch(stored + size + ahead, 1);
    return stored;
}

std::size_t RecordStore::wordCount(const std::uint64_t *words) const
{
    return isEarlier(words) ? EarlierVersion::words(earlierWords(words)) : m_format.words(words);
}

void RecordStore::placeRow(int row, const RecordBuffer &values, const std::vector<int> &differing)
{
    std::uint64_t *&words = m_rows[static_cast<std::size_t>(row)];
    if (m_format.rewriteNumbers(words, values, differing))
        return;
    const std::size_t had = m_format.words(words);
    std::size_t size = 0;
    std::uint64_t *stored = storeRow(wholeValues(row, values), size);
    if (had != size) {
        m_wastedWords += had;
        words = stored;
    } else {
        // Same length: the row stays where it stands, and the fresh words go back.
        std::copy_n(stored, size, words);
        m_blocks.giveBack(size);
    }
}

void RecordStore::writeRow(int row, const RecordBuffer &values, const std::vector<int> &differing)
{
    // The earlier version that this row replaced reads what it does not keep from this row:
    // it keeps the values about to be overwritten first.
    const auto r = static_cast<std::size_t>(row);
    if (r < m_earlierRow.size() && m_earlierRow[r] >= 0) {
        std::uint64_t *&earlier = m_rows[static_cast<std::size_t>(m_earlierRow[r])];
        const std::uint64_t *version = earlierWords(earlier);
        EarlierVersion::keepOverwritten(m_format, version, wordsOf(row), differing, m_encoded);
        const std::size_t had = EarlierVersion::words(version);
        if (m_encoded.size() != had) {
            m_wastedWords += had;
            earlier = markEarlier(storeWords(m_encoded));
        }
    }
    placeRow(row, values, differing);
    compactIfWasteful();
}

void RecordStore::compactIfWasteful()
{
    // Rows rewritten in place that change their length leave their old words behind; once
    // these outweigh the rows in use, all rows move to fresh blocks.
    constexpr std::size_t Slack = 1 << 16;
    if (m_wastedWords < Slack || m_wastedWords < m_blocks.usedWords() - m_wastedWords)
        return;
    RowBlocks blocks;
    for (std::uint64_t *&words : m_rows) {
        const bool earlier = isEarlier(words);
        const std::size_t size = wordCount(words);
        std::uint64_t *moved = blocks.allocate(size);
        std::copy_n(earlier ? earlierWords(words) : words, size, moved);
        words = earlier ? markEarlier(moved) : moved;
    }
    m_blocks = std::move(blocks);
    m_wastedWords = 0;
}

bool RecordStore::storesDifferently(int row, const RecordBuffer &values,
                                    const std::vector<int> &changed) const
{
    for (int column : changed) {
        const bool wasNull = rowIsNull(row, column);
        if (wasNull || values.nulls[static_cast<std::size_t>(column)] != 0
            || m_layout[static_cast<std::size_t>(column)].type != FieldType::Float)
            return true;
        const double now = values.numbers[static_cast<std::size_t>(slotOf(column))];
        if (!DataPacketText::sameStoredNumber(rowNumber(row, column), now))
            return true;
    }
    return false;
}

int RecordStore::insert(const RecordBuffer &values)
{
    const int row = appendRow(values, m_logChanges ? RowInserted : 0);
    const int record = static_cast<int>(m_rowOf.size());
    m_rowOf.push_back(row);
    m_order.push_back(record);
    ++m_liveCount;
    if (m_logChanges)
        m_changeLog.push_back({row + 1, 0, ChangeLogEntry::Insertion});
    for (RecordStoreObserver *observer : m_observers)
        observer->recordInserted(record);
    return record;
}

bool RecordStore::update(int record, const RecordBuffer &values)
{
    const int oldRow = rowOf(record);
    // The lists of changed columns keep their memory from one update to the next; an update
    // made from an observer's notification takes fresh ones.
    std::vector<int> changed = std::move(m_changedColumns);
    std::vector<int> differing = std::move(m_differingColumns);
    const auto keepMemory = qScopeGuard([&] {
        changed.clear();
        m_changedColumns = std::move(changed);
        differing.clear();
        m_differingColumns = std::move(differing);
    });
    m_format.changedColumns(wordsOf(oldRow), values, changed, differing);
    if (changed.empty())
        return false;
    for (RecordStoreObserver *observer : m_observers)
        observer->recordAboutToChange(record, changed);
    if (m_logChanges && !storesDifferently(oldRow, values, changed)) {
        // The file would hold the same text: a new version would only grow it. The row takes
        // the exact values, so what the program computes with stays as it was given.
        writeRow(oldRow, values, differing);
    } else if (m_logChanges) {
        const auto inserted = static_cast<std::uint8_t>(rowState(oldRow) & RowInserted);
        m_state[static_cast<std::size_t>(oldRow)] |= RowOriginal;
        // The new version takes over the row's words; the earlier one keeps only the values
        // in which it differs.
        const int newRow = rowCount();
        std::uint64_t *words = m_rows[static_cast<std::size_t>(oldRow)];
        std::uint64_t *version = m_blocks.allocate(EarlierVersion::describedWords(m_format, words, differing));
        EarlierVersion::describe(m_format, words, differing, newRow, version);
        m_rows[static_cast<std::size_t>(oldRow)] = markEarlier(version);
        m_rows.push_back(words);
        m_state.push_back(static_cast<std::uint8_t>(inserted | RowModified));
        m_earlierRow.resize(m_rows.size(), -1);
        placeRow(newRow, values, differing);
        m_earlierRow[static_cast<std::size_t>(newRow)] = oldRow;
        compactIfWasteful();
        m_rowOf[static_cast<std::size_t>(record)] = newRow;
        m_changeLog.push_back({newRow + 1, oldRow + 1, ChangeLogEntry::Modification});
    } else {
        writeRow(oldRow, values, differing);
    }
    for (RecordStoreObserver *observer : m_observers)
        observer->recordChanged(record, changed);
    return true;
}

const std::vector<int> &RecordStore::order() const
{
    if (m_orderHasGaps) {
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                     [this](int record) { return rowOf(record) < 0; }),
                      m_order.end());
        m_orderHasGaps = false;
    }
    return m_order;
}

void RecordStore::remove(int record)
{
    if (!exists(record))
        return;
    for (RecordStoreObserver *observer : m_observers)
        observer->recordAboutToBeRemoved(record);
    const int row = rowOf(record);
    m_state[static_cast<std::size_t>(row)] |= RowDeleted;
    if (m_logChanges)
        m_changeLog.push_back({row + 1, 0, ChangeLogEntry::Deletion});
    m_rowOf[static_cast<std::size_t>(record)] = -1;
    --m_liveCount;
    if (!m_orderHasGaps && !m_order.empty() && m_order.back() == record)
        m_order.pop_back();
    else
        m_orderHasGaps = true;
    for (RecordStoreObserver *observer : m_observers)
        observer->recordRemoved(record);
    releaseStorageIfEmpty();
}

void RecordStore::releaseStorageIfEmpty()
{
    // A table without history that has been emptied gives its memory back, so repeated
    // calculate-and-empty cycles do not grow the unsaved tables.
    if (m_logChanges || m_liveCount > 0 || !m_changeLog.empty())
        return;
    m_order.clear();
    m_orderHasGaps = false;
    m_blocks.clear();
    m_wastedWords = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_earlierRow.clear();
    m_earlierRow.shrink_to_fit();
    m_state.clear();
    m_state.shrink_to_fit();
}

RecordStore::Located RecordStore::locate(int row, int column) const
{
    // Newer versions stand later in storage: the walk ends at a full row.
    for (;;) {
        const std::uint64_t *words = m_rows[static_cast<std::size_t>(row)];
        if (!isEarlier(words))
            return {words, nullptr};
        const std::uint64_t *version = earlierWords(words);
        if (const std::uint64_t *value = EarlierVersion::find(version, column))
            return {nullptr, value};
        row = EarlierVersion::newerRow(version);
    }
}

bool RecordStore::Located::isNull(const RowFormat &format, int column) const
{
    return value != nullptr ? EarlierVersion::isNull(value) : format.isNull(row, column);
}

double RecordStore::Located::number(const RowFormat &format, int column) const
{
    return value != nullptr ? EarlierVersion::number(value) : format.number(row, column);
}

QStringView RecordStore::Located::text(const RowFormat &format, int column) const
{
    return value != nullptr ? EarlierVersion::text(value) : format.text(row, column);
}

void RecordStore::appendStoredRow(const RecordBuffer &values, std::uint8_t state)
{
    appendRow(values, state);
}

namespace {

// The newest version of every row's record, following "replaced by" links. Each row is
// visited once: in a damaged log many rows can lead into one long chain, and walking it again
// from each of them made a load quadratic. A chain that runs into a loop ends where the loop
// closes.
std::vector<int> newestVersions(const std::vector<int> &replacedBy)
{
    constexpr int Unknown = -1;
    constexpr int OnPath = -2;
    std::vector<int> newest(replacedBy.size(), Unknown);
    std::vector<int> path;
    for (std::size_t row = 0; row < replacedBy.size(); ++row) {
        if (newest[row] != Unknown)
            continue;
        path.clear();
        auto at = static_cast<int>(row);
        while (newest[static_cast<std::size_t>(at)] == Unknown) {
            newest[static_cast<std::size_t>(at)] = OnPath;
            path.push_back(at);
            const int next = replacedBy[static_cast<std::size_t>(at)];
            if (next < 0)
                break;
            at = next;
        }
        const int found = newest[static_cast<std::size_t>(at)] >= 0 ? newest[static_cast<std::size_t>(at)] : at;
        for (int visited : path)
            newest[static_cast<std::size_t>(visited)] = found;
    }
    return newest;
}

} // namespace

void RecordStore::finishLoad()
{
    const int rows = rowCount();
    std::vector<int> replacedBy(static_cast<std::size_t>(rows), -1);
    std::vector<char> isNewVersion(static_cast<std::size_t>(rows), 0);
    for (const ChangeLogEntry &entry : m_changeLog) {
        const bool kindOk = entry.kind == ChangeLogEntry::Deletion
                            || entry.kind == ChangeLogEntry::Insertion
                            || entry.kind == ChangeLogEntry::Modification;
        if (!kindOk || entry.producedRow < 1 || entry.producedRow > rows || entry.replacedRow < 0
            || entry.replacedRow > rows)
            throw Error(QStringLiteral("the change log names a row that does not exist"));
        if (entry.kind != ChangeLogEntry::Modification)
            continue;
        if (entry.replacedRow == 0 || entry.replacedRow == entry.producedRow)
            throw Error(QStringLiteral("the change log names a row that does not exist"));
        replacedBy[static_cast<std::size_t>(entry.replacedRow - 1)] = entry.producedRow - 1;
        isNewVersion[static_cast<std::size_t>(entry.producedRow - 1)] = 1;
    }

    const auto visible = [this](int row) {
        return (rowState(row) & (RowOriginal | RowDeleted)) == 0;
    };
    std::vector<char> placed(static_cast<std::size_t>(rows), 0);
    m_rowOf.clear();
    m_order.clear();
    const auto place = [&](int row) {
        placed[static_cast<std::size_t>(row)] = 1;
        m_order.push_back(static_cast<int>(m_rowOf.size()));
        m_rowOf.push_back(row);
    };
    const std::vector<int> newest = newestVersions(replacedBy);
    for (int row = 0; row < rows; ++row) {
        if (isNewVersion[static_cast<std::size_t>(row)])
            continue;
        // The record's newest version stands where its first one stood.
        const int shown = newest[static_cast<std::size_t>(row)];
        if (visible(shown) && !placed[static_cast<std::size_t>(shown)])
            place(shown);
    }
    // A visible row that no chain reached (a log that lost an entry) still shows, last.
    for (int row = 0; row < rows; ++row) {
        if (visible(row) && !placed[static_cast<std::size_t>(row)])
            place(row);
    }
    m_liveCount = static_cast<int>(m_order.size());
    m_orderHasGaps = false;
}

void RecordStore::addObserver(RecordStoreObserver *observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void RecordStore::removeObserver(RecordStoreObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

} // namespace vesk
