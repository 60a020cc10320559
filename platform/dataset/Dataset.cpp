/*
 * Presents a shared RecordStore as a table with a cursor. Fields map names to store columns, the
 * cursor (current record, position, bof and eof) moves over the visible rows, and a buffer holds
 * the pending record until post or cancel. The visible rows come from the store's natural order,
 * from the current index, or, for a linked detail, from the records matching the link key. rows()
 * rebuilds them lazily from dirty flags and brings the position up to date, which is why most
 * methods call it first. Moves first settle pending edits through checkBrowseMode. attachStore
 * checks everything that can fail before switching stores, and files are read and written through
 * DataPacketReader and DataPacketWriter.
 */
#include "platform/dataset/Dataset.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketReader.h"
#include "platform/dataset/DataPacketWriter.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>

namespace vesk {

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

// Each DataSource still registered here has its m_registeredWith cleared. Otherwise it would later
// try to remove itself from this destroyed table's m_linkSources.
Dataset::~Dataset()
{
    if (m_store)
        m_store->removeObserver(this);
    if (m_followedSource)
        m_followedSource->removeDetail(this);
    for (DataSource *source : m_linkSources)
        source->m_registeredWith = nullptr;
}

// --- layout and fields ------------------------------------------------------------------------

void Dataset::setDefaultLayout(Layout layout)
{
    m_defaultLayout = std::move(layout);
}

const Layout &Dataset::layout() const
{
    // Until a store is attached, the layout is the default layout.
    return m_store ? m_store->layout() : m_defaultLayout;
}

Field Dataset::addField(const ColumnDef &column)
{
    // The first declared field discards the fields made from a store's layout. From then on the
    // list holds only declared fields, and bindFields checks it against every new store.
    if (!m_declaredFields)
        m_fields.clear();
    m_declaredFields = true;
    FieldObject object;
    object.definition = column;
    // Without a store the column stays unbound; attachStore binds it later.
    if (m_store)
        object.column = m_store->columnIndex(column.name);
    m_fields.push_back(std::move(object));
    placeFields();
    return Field(this, fieldCount() - 1);
}

Field Dataset::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return Field(this, index);
}

Field Dataset::fieldByName(const QString &name)
{
    Field found = findField(name);
    if (!found.isValid())
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return found;
}

Field Dataset::findField(const QString &name)
{
    for (int i = 0; i < fieldCount(); ++i) {
        // The name match is case-insensitive and the first match wins, so with duplicate names the
        // later field cannot be found by name.
        if (m_fields[static_cast<std::size_t>(i)].definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(this, i);
    }
    // An invalid Field means not found; fieldByName turns this into an Error.
    return {};
}

void Dataset::placeFields()
{
    ++m_layoutVersion;
    m_places.clear();
    for (const FieldObject &object : m_fields) {
        FieldPlace place;
        place.column = object.column;
        // Only Float fields bound to a column get a number slot. Text fields and unbound fields
        // keep the default.
        if (m_store && object.column >= 0 && object.definition.type == FieldType::Float)
            place.number = m_store->slotOf(object.column);
        m_places.push_back(place);
    }
}

void Dataset::bindFields(const RecordStore &store, std::vector<FieldObject> &fields) const
{
    // With no declared fields, the list is rebuilt as one field per store column, in store order.
    if (!m_declaredFields) {
        fields.clear();
        for (int column = 0; column < store.columnCount(); ++column) {
            FieldObject object;
            object.definition = store.layout()[static_cast<std::size_t>(column)];
            object.column = column;
            // A field keeps its display format across a new layout of the same name.
            for (const FieldObject &old : m_fields) {
                // This match is case-sensitive, unlike findField. With duplicate old names, the
                // last one's format wins.
                if (old.definition.name == object.definition.name)
                    object.displayFormat = old.displayFormat;
            }
            fields.push_back(std::move(object));
        }
        return;
    }
    // Every declared field must exist in the store with the same type, or an Error is thrown.
    // attachStore passes a copy here, so a failure leaves the table's fields untouched.
    for (FieldObject &object : fields) {
        const int column = store.columnIndex(object.definition.name);
        if (column < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(object.definition.name));
        const ColumnDef &stored = store.layout()[static_cast<std::size_t>(column)];
        if (stored.type != object.definition.type)
            throw Error(QStringLiteral("Type mismatch for field '%1'").arg(object.definition.name));
        object.column = column;
    }
}

// --- open state -------------------------------------------------------------------------------

std::shared_ptr<RecordStore> Dataset::makeEmptyStore() const
{
    // The default layout wins; only when it is empty are the declared field definitions used.
    Layout layout = m_defaultLayout;
    if (layout.empty()) {
        for (const FieldObject &object : m_fields)
            layout.push_back(object.definition);
    }
    auto store = std::make_shared<RecordStore>(std::move(layout));
    store->setLogChanges(m_logChanges);
    return store;
}

void Dataset::open()
{
    if (isActive())
        return;
    // Reopening reuses the store that was kept at close, so the records survive a close and open.
    attachStore(m_store ? m_store : makeEmptyStore());
}

void Dataset::close()
{
    if (!isActive())
        return;
    // m_store is kept; only the cursor, buffer and state are reset.
    m_buffer = {};
    m_editRecord = -1;
    m_state = State::Inactive;
    m_current = -1;
    m_position = -1;
    m_bof = m_eof = true;
    Q_EMIT stateChanged();
    Q_EMIT activeChanged();
    announceMove();
}

void Dataset::attachStore(std::shared_ptr<RecordStore> store)
{
    // Everything that can fail is checked before the table changes.
    std::vector<FieldObject> fields = m_fields;
    bindFields(*store, fields);
    // Every field named by an index must exist in the new store. This is checked here, before
    // anything changes.
    for (const auto &index : m_indexes) {
        for (const QString &name : index->fieldNames()) {
            if (store->columnIndex(name) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(name));
        }
    }

    if (m_store && m_store != store)
        m_store->removeObserver(this);
    m_store = std::move(store);
    m_store->addObserver(this);
    m_fields = std::move(fields);
    placeFields();
    for (const auto &index : m_indexes)
        index->attach(m_store.get());
    // The link index is dropped and rebuilt for the new store, because it was built over the old
    // one.
    m_linkIndex.reset();
    ensureLinkIndex();
    m_buffer = {};
    m_editRecord = -1;
    // This is read before the state becomes Browse, so stateChanged goes out only when the table
    // was closed before.
    const bool wasActive = isActive();
    m_state = State::Browse;
    m_hasLinkKey = linkKey(m_linkKey);
    invalidateView();
    // Clearing the current record makes first() below count as a move, so it notifies.
    m_current = -1;
    m_position = -1;
    first();
    if (!wasActive)
        Q_EMIT stateChanged();
    Q_EMIT activeChanged();
    announceMove();
}

void Dataset::checkActive() const
{
    if (!isActive())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- views --------------------------------------------------------------------------------------

const std::vector<int> &Dataset::rows() const
{
    static const std::vector<int> none;
    if (!m_store)
        return none;
    const std::vector<int> *visible = &none;
    // The visible rows come from one of three sources: the store's natural order when no index
    // applies, the link view for an active link, or else the current index's records.
    if (usesNaturalOrder()) {
        visible = &m_store->order();
    } else if (linkActive()) {
        // The link view is rebuilt only after invalidateView. With no link key, the detail shows
        // no records at all.
        if (m_viewDirty) {
            m_viewDirty = false;
            if (m_hasLinkKey)
                orderingIndex()->recordsMatching(m_linkKey, m_view);
            else
                m_view.clear();
        }
        visible = &m_view;
    } else {
        visible = &m_currentIndex->records();
    }
    if (m_positionDirty)
        syncPosition(*visible);
    // An unknown eof is settled from the rows: true only when none are visible.
    if (m_eofUnknown) {
        m_eofUnknown = false;
        m_eof = visible->empty();
    }
    return *visible;
}

// Sets both dirty flags, so the next rows() call rebuilds the link view and re-finds the current
// record's position.
void Dataset::invalidateView()
{
    m_viewDirty = true;
    m_positionDirty = true;
}

const DatasetIndex *Dataset::orderingIndex() const
{
    if (linkActive() && m_linkIndex)
        return m_linkIndex.get();
    return m_currentIndex;
}

// Natural order is searched with lower_bound, which relies on it ascending. For example, with
// visible {2,5,9}, record 5 gives 1 and record 6 gives -1. An index answers directly, and a link
// view is searched linearly.
int Dataset::positionIn(const std::vector<int> &visible, int record) const
{
    if (!m_store->exists(record))
        return -1;
    if (usesNaturalOrder()) {
        const auto it = std::lower_bound(visible.begin(), visible.end(), record);
        return it != visible.end() && *it == record ? static_cast<int>(it - visible.begin()) : -1;
    }
    if (!linkActive())
        return m_currentIndex->positionOf(record);
    const auto it = std::find(visible.begin(), visible.end(), record);
    return it != visible.end() ? static_cast<int>(it - visible.begin()) : -1;
}

void Dataset::syncPosition(const std::vector<int> &visible) const
{
    // The current record keeps its place when it is still there; when it went, the record
    // that now stands at its position takes over.
    m_positionDirty = false;
    if (visible.empty()) {
        m_current = -1;
        m_position = -1;
        return;
    }
    const int position = m_current >= 0 ? positionIn(visible, m_current) : -1;
    if (position >= 0) {
        m_position = position;
        return;
    }
    // For example, with five rows and position 4, if the last record is removed, four rows remain.
    // The clamp gives 3, and the new last row becomes current. A position of -1 becomes 0.
    m_position = std::clamp(m_position, 0, static_cast<int>(visible.size()) - 1);
    m_current = visible[static_cast<std::size_t>(m_position)];
}

void Dataset::placeOn(int record, int fallbackPosition)
{
    const std::vector<int> &visible = rows();
    if (visible.empty()) {
        m_current = -1;
        m_position = -1;
        return;
    }
    const int count = static_cast<int>(visible.size());
    // A posted edit keeps its place and an append comes last: usually the record already
    // stands at the fallback position, and nothing needs searching.
    int position = fallbackPosition >= 0 && fallbackPosition < count
                           && visible[static_cast<std::size_t>(fallbackPosition)] == record
                       ? fallbackPosition
                       : positionIn(visible, record);
    // When the record is not visible, for instance because it no longer matches the link key, the
    // cursor lands near the fallback. A fallback of 7 with five rows gives position 4.
    if (position < 0)
        position = std::clamp(fallbackPosition, 0, count - 1);
    m_position = position;
    m_current = visible[static_cast<std::size_t>(position)];
}

// --- navigation ---------------------------------------------------------------------------------

int Dataset::recordCount() const
{
    if (!isActive())
        return 0;
    return static_cast<int>(rows().size());
}

int Dataset::recordIndex() const
{
    if (!isActive())
        return -1;
    rows(); // brings the position up to date
    return m_current < 0 ? -1 : m_position;
}

void Dataset::moveTo(int index)
{
    // Any pending edit is posted or dropped before the move. The index is clamped, so 10 with four
    // rows goes to 3 and -2 goes to 0. A notice goes out only when the record actually changes.
    checkActive();
    checkBrowseMode();
    const std::vector<int> &visible = rows();
    const int count = static_cast<int>(visible.size());
    if (count == 0) {
        m_bof = m_eof = true;
        return;
    }
    const int target = std::clamp(index, 0, count - 1);
    const bool moved = visible[static_cast<std::size_t>(target)] != m_current;
    m_position = target;
    m_current = visible[static_cast<std::size_t>(target)];
    m_bof = m_eof = false;
    if (moved)
        notifyCurrent();
}

void Dataset::first()
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> &visible = rows();
    const int before = m_current;
    m_current = visible.empty() ? -1 : visible.front();
    m_position = visible.empty() ? -1 : 0;
    // bof is set even when rows exist; eof is set only for an empty view.
    m_bof = true;
    m_eof = visible.empty();
    if (m_current != before)
        notifyCurrent();
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> &visible = rows();
    const int before = m_current;
    m_current = visible.empty() ? -1 : visible.back();
    m_position = static_cast<int>(visible.size()) - 1;
    m_eof = true;
    m_bof = visible.empty();
    if (m_current != before)
        notifyCurrent();
}

void Dataset::next()
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> &visible = rows();
    // At the last row, next sets eof without moving or notifying. prior treats the first row the
    // same way, setting bof.
    if (visible.empty() || m_position + 1 >= static_cast<int>(visible.size())) {
        m_eof = true;
        m_bof = visible.empty();
        return;
    }
    ++m_position;
    m_current = visible[static_cast<std::size_t>(m_position)];
    m_bof = m_eof = false;
    notifyCurrent();
}

void Dataset::prior()
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> &visible = rows();
    if (visible.empty() || m_position <= 0) {
        m_bof = true;
        m_eof = visible.empty();
        return;
    }
    --m_position;
    m_current = visible[static_cast<std::size_t>(m_position)];
    m_bof = m_eof = false;
    notifyCurrent();
}

// The index counts visible rows, not store records. Through at(), an index outside them throws
// std::out_of_range.
bool Dataset::isNullAt(int index, int field) const
{
    const std::vector<int> &visible = rows();
    const int column = fieldObject(field).column;
    return m_store->isNull(visible.at(static_cast<std::size_t>(index)), column);
}

double Dataset::doubleAt(int index, int field) const
{
    const std::vector<int> &visible = rows();
    const int record = visible.at(static_cast<std::size_t>(index));
    const int column = fieldObject(field).column;
    if (m_store->isNull(record, column))
        return 0.0;
    if (fieldObject(field).definition.type == FieldType::Float)
        return m_store->number(record, column);
    return m_store->text(record, column).toDouble();
}

QString Dataset::stringAt(int index, int field) const
{
    const std::vector<int> &visible = rows();
    const int record = visible.at(static_cast<std::size_t>(index));
    const int column = fieldObject(field).column;
    if (m_store->isNull(record, column))
        return {};
    if (fieldObject(field).definition.type == FieldType::Float)
        return QString::number(m_store->number(record, column), 'g', QLocale::FloatingPointShortest);
    return m_store->text(record, column).toString();
}

// --- editing --------------------------------------------------------------------------------------

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // While notifications are disabled, the state still changes but no signal is sent.
    if (m_disableCount == 0)
        Q_EMIT stateChanged();
}

void Dataset::checkBrowseMode()
{
    // A new record that nothing was written to is dropped, not stored as an empty one (a grid
    // row opened by Down on the last row and left untouched).
    if (m_state == State::Insert && !m_modified)
        cancel();
    else if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Dataset::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    rows();
    // With no current record, edit starts a new record instead.
    if (m_current < 0) {
        append();
        return;
    }
    // The buffer is not filled from the record here. It starts marked Unread, with m_pendingUnread
    // set.
    m_store->clearBuffer(m_buffer, RecordBuffer::Unread);
    m_pendingUnread = true;
    m_editRecord = m_current;
    m_modified = false;
    setState(State::Edit);
}

void Dataset::append()
{
    checkActive();
    checkBrowseMode();
    m_store->clearBuffer(m_buffer);
    m_pendingUnread = false;
    m_editRecord = -1;
    // A detail's new record belongs to the master's current record from the start.
    if (linkActive() && m_hasLinkKey) {
        // Each non-null link key value goes into the new record's buffer. Texts are cut to the
        // column size. Values are stored by slot, while null flags are indexed by column.
        for (std::size_t i = 0; i < m_linkColumns.size() && i < m_linkKey.size(); ++i) {
            const int column = m_linkColumns[i];
            const KeyValue &value = m_linkKey[i];
            if (column < 0 || value.isNull)
                continue;
            const ColumnDef &def = m_store->layout()[static_cast<std::size_t>(column)];
            const auto slot = static_cast<std::size_t>(m_store->slotOf(column));
            if (def.type == FieldType::Float)
                m_buffer.numbers[slot] = value.number;
            else
                m_buffer.texts[slot] = cutToColumnSize(value.text, def.size);
            m_buffer.nulls[static_cast<std::size_t>(column)] = 0;
        }
    }
    m_modified = false; // the master's values are no one's typing
    m_bof = false;
    m_eof = true;
    setState(State::Insert);
    notifyCurrent();
}

void Dataset::post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    bool detailsMayMove = true;
    {
        // m_postingRecord stays set for the store update and placement. The scope guard clears it
        // even when the update throws.
        m_postingRecord = true;
        const auto announceAtTheEnd = qScopeGuard([this] { m_postingRecord = false; });
        if (m_state == State::Edit) {
            const int record = m_editRecord;
            const int position = m_position;
            // Cleared before the update, so detailsLinkOn below sees only what this post fills in.
            m_postedColumns.clear();
            m_store->update(record, m_buffer);
            m_pendingUnread = false;
            m_editRecord = -1;
            setState(State::Browse);
            placeOn(record, position);
            // An edit that left the current record and the fields the details link on as they
            // were moves no detail (a run posts every sample's total).
            detailsMayMove = m_current != record || detailsLinkOn(m_postedColumns);
        } else {
            // The state is Browse before the insert. The new record is then expected last, so its
            // place is found without a search.
            setState(State::Browse);
            const int record = m_store->insert(m_buffer);
            placeOn(record, static_cast<int>(rows().size()) - 1);
        }
    }
    m_bof = m_eof = false;
    notifyCurrent(detailsMayMove);
}

void Dataset::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // The pending buffer is discarded, and the store is never touched.
    m_buffer = {};
    m_editRecord = -1;
    setState(State::Browse);
    rows();
    // bof and eof are both true only when no record is left to show.
    m_bof = m_eof = m_current < 0;
    notifyCurrent();
}

void Dataset::deleteRecord()
{
    checkActive();
    // Deleting a new record that was never posted just drops it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    rows();
    if (m_current < 0)
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int record = m_current;
    m_store->remove(record);
    // After the removal, bof and eof are true only when no visible row remains.
    const bool empty = rows().empty();
    m_bof = m_eof = empty;
}

// --- change log and files -------------------------------------------------------------------------

void Dataset::setLogChanges(bool on)
{
    // The setting is kept for stores attached later, as well as passed to the current one.
    m_logChanges = on;
    if (m_store)
        m_store->setLogChanges(on);
}

int Dataset::changeCount() const
{
    return m_store ? static_cast<int>(m_store->changeLog().size()) : 0;
}

void Dataset::loadFromFile(const QString &path)
{
    // The file is read before anything else. A read failure therefore leaves the table as it was,
    // and a pending edit is posted to the old store only once the new store exists.
    std::shared_ptr<RecordStore> store = DataPacketReader::read(path);
    store->setLogChanges(m_logChanges);
    checkBrowseMode();
    try {
        attachStore(std::move(store));
    } catch (const Error &error) {
        // Binding failures are reported with the file's path, and m_fileName changes only on
        // success.
        throw Error(QStringLiteral("Cannot load \"%1\": %2").arg(path, error.message()));
    }
    m_fileName = path;
}

void Dataset::saveToFile(const QString &path) const
{
    // A closed table writes nothing and reports nothing.
    if (!isActive())
        return;
    DataPacketWriter::write(*m_store, path);
}

} // namespace vesk
