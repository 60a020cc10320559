#pragma once

#include "platform/dataset/ColumnDef.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatasetIndex.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/KeyValue.h"
#include "platform/dataset/RecordBuffer.h"
#include "platform/dataset/RecordStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

// An in-memory table and its cursor.
//
// Layout and fields. `setDefaultLayout` gives the columns a table has when it is opened
// without data. Field objects declared with `addField` are bound by name to whatever layout
// the table gets (the default one, a loaded file's, or the table a second cursor shares);
// a table without declared fields offers one field per column.
//
// Cursor. One record is current; `first`, `next`, `prior`, `last` move it; `bof`/`eof` tell
// that a move ran past the start or the end (both hold on an empty table). `edit` and
// `append` start a pending record that fields then write; `post` stores it, `cancel` drops
// it. Moving, appending or editing another record finishes a pending one first
// (`checkBrowseMode`): it is posted, unless it is a new record that no field was written to,
// which is dropped.
//
// Order and link. Without a current index the records keep their natural order (loading and
// appending order). Named indexes order them by fields. With a master source and master
// fields the table is a detail: it shows only its records whose link fields equal the
// master's current record, follows the master at once, and a record appended to it takes
// the master's values before any other field is set.
//
// Second cursor. `cloneCursor` makes this table a second cursor over another table's
// records: it shares them (changes through either are seen at once through both) and keeps
// its own current record, indexes and link.
//
// Errors are thrown as vesk::Error carrying the text for the user.
class Dataset : public QObject, private RecordStoreObserver
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // --- layout and fields ----------------------------------------------------------------
    void setDefaultLayout(Layout layout);
    const Layout &layout() const; // the layout in use (the default one while closed)
    Field addField(const ColumnDef &column);
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field field(int index);
    Field fieldByName(const QString &name); // throws when there is no such field
    Field findField(const QString &name);   // an invalid Field when there is none

    // --- open state -------------------------------------------------------------------------
    void open(); // opening an open table changes nothing
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // --- navigation ---------------------------------------------------------------------------
    void first();
    void next();
    void prior();
    void last();
    bool bof() const { return m_bof; }
    bool eof() const
    {
        if (m_eofUnknown)
            rows();
        return m_eof;
    }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;   // records visible (within the link for a detail)
    int recordIndex() const;   // 0-based position of the current record; -1 when none
    void moveTo(int index);    // makes the record at that position current

    // Reads a record of the visible order without moving the cursor (for grid models).
    bool isNullAt(int index, int field) const;
    double doubleAt(int index, int field) const;
    QString stringAt(int index, int field) const;

    // --- editing ------------------------------------------------------------------------------
    // edit() on an empty table starts an append instead. post() of an edit that changes no
    // value stores nothing and logs nothing. deleteRecord() makes the next record current
    // (the new last one when the last went); on an empty table it throws.
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Posts the pending record, or drops a new one that no field was written to.
    void checkBrowseMode();
    // Whether a field was written since the pending record was started.
    bool isModified() const { return m_modified; }

    // --- indexes --------------------------------------------------------------------------------
    // Field lists are names separated by ';'.
    void addIndex(const QString &name, const QString &fields);
    QStringList indexNames() const;
    void setIndexName(const QString &name); // "" for the natural order
    QString indexName() const { return m_indexName; }
    void setIndexFieldNames(const QString &fields); // "" for the natural order
    QString indexFieldNames() const;

    // --- master-detail link ---------------------------------------------------------------------
    void setMasterSource(DataSource *source); // nullptr clears the link
    DataSource *masterSource() const { return m_masterSource; }
    void setMasterFields(const QString &fields);
    QString masterFields() const { return m_masterFields.join(QLatin1Char(';')); }

    // --- second cursor --------------------------------------------------------------------------
    // Shares `source`'s records. With `reset` off the new cursor starts where the source is;
    // with `keepSettings` off it starts without index and link of its own.
    void cloneCursor(Dataset &source, bool reset = false, bool keepSettings = false);

    // --- change log and files ---------------------------------------------------------------------
    void setLogChanges(bool on);
    bool logChanges() const { return m_logChanges; }
    int changeCount() const;
    void setFileName(const QString &path) { m_fileName = path; }
    QString fileName() const { return m_fileName; }
    // Replaces layout and records by the file's, then opens the table. All or nothing: on
    // any error the table keeps what it held.
    void loadFromFile(const QString &path);
    // Writes the table as a data packet, replacing the file atomically. A table that is not
    // open has nothing to write: the file stays as it was.
    void saveToFile(const QString &path) const;
    const RecordStore *store() const { return m_store.get(); }

    // --- notifications -------------------------------------------------------------------------
    // Mutes the notifications of a bulk change; the last enableControls sends one dataChanged.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // Holds back telling the detail tables that follow this one of its moves; the last
    // releaseDetails tells them once. For a long run of changes during which nobody reads
    // the details: they follow where the run ends, not each step of it.
    void holdDetails();
    void releaseDetails();
    // The same seen from one detail: until the last releaseFollowing it stays with the
    // master's record it showed, then follows the master where it stands. For a detail that
    // nobody reads while its master moves through a long run and others write to it.
    void holdFollowing();
    void releaseFollowing();

Q_SIGNALS:
    void activeChanged();
    void dataChanged();
    void currentChanged();
    void stateChanged();
    // Sent for each value written to the pending record, and only while someone listens.
    void fieldChanged(int field);
    // Sent whenever the current record, or what it holds, may have changed: also while
    // controls are disabled, and only while someone listens. (Detail tables follow their
    // master through its data source, told directly.)
    void recordMoved();

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    friend class Field;
    friend class DataSource;
    friend class PendingNumbers;
    friend class NumberPlaces;
    struct FieldObject
    {
        ColumnDef definition;
        QString displayFormat;
        int column = -1;
    };

    // Where a field's value lies: its column, and its place among the number columns of a
    // row and of the pending record (-1 for a text field or one without a column). Kept apart
    // from the field objects, small and dense: a calculated sample reads and writes hundreds
    // of values.
    struct FieldPlace
    {
        int column = -1;
        int number = -1;
    };
    void placeFields();

    // field access for Field
    const FieldObject &fieldObject(int field) const { return m_fields[static_cast<std::size_t>(field)]; }
    bool fieldIsNull(int field) const;
    // A number field of the current or pending record is read and written inline; anything
    // else, and every failure, takes the general way.
    double fieldDouble(int field) const
    {
        const FieldPlace &place = m_places[static_cast<std::size_t>(field)];
        if (place.number >= 0) [[likely]] {
            const auto column = static_cast<std::size_t>(place.column);
            if (m_state == State::Edit || m_state == State::Insert) {
                const RecordBuffer &pending = pendingValues();
                return pending.nulls[column] != 0 ? 0.0 : pending.numbers[static_cast<std::size_t>(place.number)];
            }
            if (storedRecordReadable())
                return m_store->numberOrZero(m_current, place.column);
        }
        return readDouble(field);
    }
    double readDouble(int field) const;
    // Whether the current record's stored values may be read straight from the store: the
    // table is browsing and knows which record is current.
    bool storedRecordReadable() const
    {
        return m_state == State::Browse && !m_positionDirty && m_current >= 0;
    }
    // The pending record's values, those that it has not read yet taken from its stored row.
    const RecordBuffer &pendingValues() const
    {
        if (m_pendingUnread) [[unlikely]]
            readPendingRecord();
        return m_buffer;
    }
    void readPendingRecord() const;
    QString fieldString(int field) const;
    void writeDouble(int field, double value)
    {
        const FieldPlace &place = m_places[static_cast<std::size_t>(field)];
        if ((m_state == State::Edit || m_state == State::Insert) && place.number >= 0) [[likely]] {
            m_buffer.numbers[static_cast<std::size_t>(place.number)] = value;
            m_buffer.nulls[static_cast<std::size_t>(place.column)] = 0;
            m_modified = true;
            if (m_fieldChangeListeners > 0 && m_disableCount == 0) [[unlikely]]
                Q_EMIT fieldChanged(field);
            return;
        }
        writeDoubleElsewhere(field, value);
    }
    void writeDoubleElsewhere(int field, double value);
    void writeString(int field, const QString &value);
    void writeNull(int field);
    // Values are written hundreds of times per calculated sample: the checks stay inline and
    // only a failing one leaves for the error.
    const FieldObject &writableField(int field) const
    {
        const FieldObject &object = fieldObject(field);
        if ((m_state != State::Edit && m_state != State::Insert) || object.column < 0) [[unlikely]]
            throwNotWritable(field);
        return object;
    }
    [[noreturn]] void throwNotWritable(int field) const;
    void checkActive() const;

    // store and layout
    void attachStore(std::shared_ptr<RecordStore> store);
    void bindFields(const RecordStore &store, std::vector<FieldObject> &fields) const;
    std::shared_ptr<RecordStore> makeEmptyStore() const;

    // views
    bool usesNaturalOrder() const { return m_currentIndex == nullptr && !linkActive(); }
    const std::vector<int> &rows() const;
    void invalidateView();
    int positionIn(const std::vector<int> &visible, int record) const;
    void syncPosition(const std::vector<int> &visible) const;
    const DatasetIndex *orderingIndex() const;
    DatasetIndex *findIndexByFields(const QStringList &fields);
    void setCurrentIndex(DatasetIndex *index);
    void placeOn(int record, int fallbackPosition);
    void setState(State state);

    // link
    void connectMaster();
    void masterMoved(); // told by the master's source; held while the following is
    void followMaster();
    // Tells the details that follow this table, and whoever listens, that the current record
    // or what it holds may have changed.
    void announceMove(bool toDetails = true);
    bool detailsLinkOn(const std::vector<int> &columns);
    Dataset *linkedMaster() const; // the master while it stands on a record, else nullptr
    const std::vector<Field> &masterFieldHandles(Dataset *master) const;
    void relink(); // after the master source or fields changed: follow the master anew
    bool linkKey(Key &key) const; // false when the master has no current record
    // The master's side of a link: a field of the current or pending record as a link key
    // holds it (a null text as the empty text).
    bool currentIsNull(int column) const;
    void readLinkValue(int field, KeyValue &into) const;
    void ensureLinkIndex();
    int linkField(int i) const;

    // notifications
    void notifyData();
    void notifyCurrent(bool toDetails = true);
    void notifyDataAndCurrent();
    bool linkActive() const { return m_masterSource && !m_masterFields.isEmpty(); }
    bool matchesLink(int record) const;
    QStringList linkFieldNames() const;

    // RecordStoreObserver
    void recordInserted(int record) override;
    void recordAboutToChange(int record, const std::vector<int> &columns) override;
    void recordChanged(int record, const std::vector<int> &columns) override;
    void recordAboutToBeRemoved(int record) override;
    void recordRemoved(int record) override;

    Layout m_defaultLayout;
    std::vector<FieldObject> m_fields;
    std::vector<FieldPlace> m_places; // one per field object
    std::uint64_t m_layoutVersion = 0; // counts the changes of m_places
    bool m_declaredFields = false;

    std::shared_ptr<RecordStore> m_store;
    State m_state = State::Inactive;
    bool m_logChanges = true;
    QString m_fileName;

    mutable int m_current = -1; // record id, -1 when none
    mutable int m_position = -1;
    bool m_bof = true;
    mutable bool m_eof = true;
    mutable bool m_eofUnknown = false; // set when a detail's records are still to be looked up
    // The pending record. An edit reads the record's stored values into it only when one of
    // them is read, or before another cursor changes the record (pendingValues()).
    mutable RecordBuffer m_buffer;
    mutable bool m_pendingUnread = false;
    int m_editRecord = -1;
    bool m_modified = false; // a field was written to the pending record

    std::vector<std::unique_ptr<DatasetIndex>> m_indexes;
    DatasetIndex *m_currentIndex = nullptr;
    QString m_indexName;
    std::unique_ptr<DatasetIndex> m_linkIndex; // when the current index does not serve

    QPointer<DataSource> m_masterSource;
    QStringList m_masterFields;
    QMetaObject::Connection m_masterConnection; // to the master source's end
    DataSource *m_followedSource = nullptr;     // the source that tells this detail of moves
    // Sources over this table whose details follow it: they are told of every move directly,
    // which a run does several times per sample.
    std::vector<DataSource *> m_linkSources;
    std::vector<int> m_linkColumns; // this table's columns of linkFieldNames(), -1 when absent
    Key m_linkKey;
    Key m_nextLinkKey; // reused while the master moves
    mutable std::vector<Field> m_masterFieldHandles;
    mutable const Dataset *m_masterFieldsOf = nullptr;
    mutable const RecordStore *m_masterFieldsStore = nullptr;
    bool m_hasLinkKey = false;

    mutable std::vector<int> m_view;
    mutable bool m_viewDirty = true;     // the linked view must be looked up again
    mutable bool m_positionDirty = true; // the current record's position must be found again
    int m_disableCount = 0;
    int m_detailsHeld = 0;
    bool m_detailsOwed = false; // this table moved while its details were held
    int m_followingHeld = 0;
    bool m_followingOwed = false; // the master moved while this detail's following was held
    int m_fieldChangeListeners = 0; // a value is written hundreds of times per calculated sample
    int m_moveListeners = 0;        // the current record moves several times per sample
    bool m_pendingData = false;
    bool m_pendingCurrent = false;
    bool m_changeWasVisible = false;
    // Set while post() stores the pending record: the store's notifications and post's own
    // would each tell the details, which hear of it once, when post has placed the cursor.
    bool m_postingRecord = false;
    std::vector<int> m_postedColumns; // the columns that the posted edit changed
};

// Inline, so that a run's hundreds of values per sample cost no call each.
inline double Field::toDouble() const
{
    return m_dataset->fieldDouble(m_index);
}

inline void Field::setDouble(double value) const
{
    m_dataset->writeDouble(m_index, value);
}

} // namespace vesk
