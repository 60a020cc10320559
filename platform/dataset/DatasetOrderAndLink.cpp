// The table's indexes, its master-detail link and second cursors.
#include "platform/dataset/Dataset.h"

#include "platform/Error.h"
#include "platform/dataset/DataSource.h"

#include <algorithm>

namespace vesk {

namespace {

QStringList splitFieldList(const QString &fields)
{
    QStringList names;
    for (const QString &part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

// --- indexes --------------------------------------------------------------------------------------

void Dataset::addIndex(const QString &name, const QString &fields)
{
    const QStringList names = splitFieldList(fields);
    if (name.isEmpty() || names.isEmpty())
        throw Error(QStringLiteral("Index '%1' needs a name and fields").arg(name));
    for (const auto &index : m_indexes) {
        if (index->name().compare(name, Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("Index '%1' already exists").arg(name));
    }
    auto index = std::make_unique<DatasetIndex>(name, names);
    if (m_store)
        index->attach(m_store.get());
    m_indexes.push_back(std::move(index));
}

QStringList Dataset::indexNames() const
{
    QStringList names;
    for (const auto &index : m_indexes) {
        if (!index->name().isEmpty())
            names.append(index->name());
    }
    return names;
}

void Dataset::setCurrentIndex(DatasetIndex *index)
{
    checkBrowseMode();
    m_currentIndex = index;
    m_linkIndex.reset();
    ensureLinkIndex();
    invalidateView();
    if (isActive()) {
        rows();
        m_bof = m_eof = false;
        first();
        notifyData();
    }
}

void Dataset::setIndexName(const QString &name)
{
    if (name.isEmpty()) {
        m_indexName.clear();
        setCurrentIndex(nullptr);
        return;
    }
    for (const auto &index : m_indexes) {
        if (!index->name().isEmpty() && index->name().compare(name, Qt::CaseInsensitive) == 0) {
            m_indexName = index->name();
            setCurrentIndex(index.get());
            return;
        }
    }
    throw Error(QStringLiteral("Index '%1' not found").arg(name));
}

DatasetIndex *Dataset::findIndexByFields(const QStringList &fields)
{
    for (const auto &index : m_indexes) {
        if (index->fieldNames().join(QLatin1Char(';')).compare(fields.join(QLatin1Char(';')),
                                                              Qt::CaseInsensitive)
            == 0)
            return index.get();
    }
    return nullptr;
}

void Dataset::setIndexFieldNames(const QString &fields)
{
    const QStringList names = splitFieldList(fields);
    m_indexName.clear();
    if (names.isEmpty()) {
        setCurrentIndex(nullptr);
        return;
    }
    DatasetIndex *index = findIndexByFields(names);
    if (index == nullptr) {
        // An unnamed index serves an order chosen by field names.
        auto made = std::make_unique<DatasetIndex>(QString(), names);
        if (m_store)
            made->attach(m_store.get());
        index = made.get();
        m_indexes.push_back(std::move(made));
    }
    setCurrentIndex(index);
}

QString Dataset::indexFieldNames() const
{
    if (m_currentIndex == nullptr || !m_indexName.isEmpty())
        return {};
    return m_currentIndex->fieldNames().join(QLatin1Char(';'));
}

// --- master-detail link -----------------------------------------------------------------------------

QStringList Dataset::linkFieldNames() const
{
    // The detail's link fields are the leading fields of its current index, or else the
    // fields named like the master's.
    if (m_currentIndex != nullptr && m_currentIndex->fieldNames().size() >= m_masterFields.size())
        return m_currentIndex->fieldNames().mid(0, m_masterFields.size());
    return m_masterFields;
}

void Dataset::ensureLinkIndex()
{
    m_linkIndex.reset();
    m_linkColumns.clear();
    if (!linkActive() || !m_store)
        return;
    const QStringList names = linkFieldNames();
    // Resolved once here: a detail appends a record per sample of a run.
    for (const QString &name : names)
        m_linkColumns.push_back(m_store->columnIndex(name));
    if (m_currentIndex != nullptr && m_currentIndex->fieldNames().mid(0, names.size()) == names)
        return; // the current index serves the link
    auto index = std::make_unique<DatasetIndex>(QString(), names);
    index->attach(m_store.get());
    m_linkIndex = std::move(index);
}

bool Dataset::linkKey(Key &key) const
{
    Dataset *master = linkedMaster();
    if (master == nullptr) {
        key.clear();
        return false;
    }
    // The key's values are overwritten in place: a detail reads its master's key at every
    // move of the master.
    const std::vector<Field> &fields = masterFieldHandles(master);
    key.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].isValid()) {
            key.resize(i);
            return false;
        }
        master->readLinkValue(fields[i].index(), key[i]);
    }
    return true;
}

bool Dataset::currentIsNull(int column) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return pendingValues().nulls[static_cast<std::size_t>(column)] != 0;
    return m_store->isNull(m_current, column);
}

void Dataset::readLinkValue(int field, KeyValue &into) const
{
    const FieldObject &object = fieldObject(field);
    const bool pending = m_state == State::Edit || m_state == State::Insert;
    const bool isNull = currentIsNull(object.column);
    const auto slot = static_cast<std::size_t>(m_store->slotOf(object.column));
    into.number = 0.0;
    if (object.definition.type == FieldType::Float) {
        into.isNull = isNull;
        if (!isNull)
            into.number = pending ? pendingValues().numbers[slot] : m_store->number(m_current, object.column);
        into.text = QString();
        return;
    }
    // A null text links like the empty text (see DatasetIndex).
    into.isNull = false;
    const QStringView text = isNull    ? QStringView()
                             : pending ? QStringView(pendingValues().texts[slot])
                                       : m_store->text(m_current, object.column);
    // The key keeps its characters' memory from one move of the master to the next.
    into.text.resize(text.size());
    std::copy(text.begin(), text.end(), into.text.data());
}

Dataset *Dataset::linkedMaster() const
{
    if (!linkActive())
        return nullptr;
    Dataset *master = m_masterSource->dataset();
    if (master == nullptr || !master->isActive())
        return nullptr;
    master->rows();
    if (master->m_current < 0 && master->m_state != State::Insert)
        return nullptr;
    return master;
}

const std::vector<Field> &Dataset::masterFieldHandles(Dataset *master) const
{
    // The master's fields are looked up by name once per master layout, not per move.
    if (m_masterFieldsOf != master || m_masterFieldsStore != master->m_store.get()) {
        m_masterFieldHandles.clear();
        for (const QString &name : m_masterFields)
            m_masterFieldHandles.push_back(master->findField(name));
        m_masterFieldsOf = master;
        m_masterFieldsStore = master->m_store.get();
    }
    return m_masterFieldHandles;
}

bool Dataset::matchesLink(int record) const
{
    const DatasetIndex *index = orderingIndex();
    return m_hasLinkKey && index != nullptr && index->keyStartsWith(record, m_linkKey);
}

void Dataset::connectMaster()
{
    disconnect(m_masterConnection);
    if (m_followedSource)
        m_followedSource->removeDetail(this);
    m_followedSource = nullptr;
    if (!m_masterSource)
        return;
    m_followedSource = m_masterSource;
    m_followedSource->addDetail(this);
    m_masterConnection = connect(m_masterSource, &DataSource::destroyed, this, [this] {
        // A detail whose master source is gone shows all its records again.
        m_followedSource = nullptr;
        m_masterSource = nullptr;
        m_linkIndex.reset();
        invalidateView();
        notifyData();
    });
}

void Dataset::setMasterSource(DataSource *source)
{
    if (m_masterSource == source)
        return;
    checkBrowseMode();
    m_masterSource = source;
    connectMaster();
    relink();
}

void Dataset::setMasterFields(const QString &fields)
{
    checkBrowseMode();
    m_masterFields = splitFieldList(fields);
    m_masterFieldsOf = nullptr;
    relink();
}

void Dataset::relink()
{
    ensureLinkIndex();
    m_hasLinkKey = false;
    m_linkKey.clear();
    invalidateView();
    followMaster();
    if (isActive()) {
        first();
        notifyData();
    }
}

void Dataset::masterMoved()
{
    if (m_followingHeld > 0) {
        m_followingOwed = true;
        return;
    }
    followMaster();
}

void Dataset::followMaster()
{
    if (!isActive() || !linkActive())
        return;
    // The master tells of every move, and of every post that may have changed a link field;
    // the key is read into a buffer that keeps its memory, and the view is dropped only when
    // the key differs.
    const bool has = linkKey(m_nextLinkKey);
    if (has == m_hasLinkKey && m_nextLinkKey == m_linkKey)
        return;
    checkBrowseMode();
    m_hasLinkKey = has;
    std::swap(m_linkKey, m_nextLinkKey);
    // A detail whose view was read for the last key is likely read for this one too (a run
    // writing a record per sample): its slot is fetched while the master's sample is worked.
    const DatasetIndex *index = orderingIndex();
    if (has && !m_viewDirty && index != nullptr)
        index->prefetch(m_linkKey);
    // The detail goes to its first record, but its records are looked up only when someone
    // reads them: a detail that nobody shows costs nothing while its master moves.
    invalidateView();
    m_current = -1;
    m_position = 0;
    m_bof = true;
    m_eofUnknown = true;
    notifyDataAndCurrent();
}

// --- second cursor --------------------------------------------------------------------------------

void Dataset::cloneCursor(Dataset &source, bool reset, bool keepSettings)
{
    source.checkActive();
    checkBrowseMode();
    const int sourceRecord = source.m_current;
    if (!keepSettings) {
        m_currentIndex = nullptr;
        m_indexName.clear();
        m_indexes.clear();
        m_linkIndex.reset();
        m_masterSource = nullptr;
        m_masterFields.clear();
        connectMaster();
        m_hasLinkKey = false;
        m_linkKey.clear();
    }
    m_logChanges = source.m_logChanges;
    attachStore(source.m_store);
    if (!reset && sourceRecord >= 0) {
        placeOn(sourceRecord, 0);
        m_bof = m_eof = false;
        notifyCurrent();
    }
}

} // namespace vesk
