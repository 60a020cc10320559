// The table's indexes, its master-detail link and second cursors.
#include "platform/dataset/Dataset.h"

#include "platform/Error.h"
#include "platform/dataset/DataSource.h"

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
    if (!linkActive() || !m_store)
        return;
    const QStringList names = linkFieldNames();
    if (m_currentIndex != nullptr && m_currentIndex->fieldNames().mid(0, names.size()) == names)
        return; // the current index serves the link
    auto index = std::make_unique<DatasetIndex>(QString(), names);
    index->attach(m_store.get());
    m_linkIndex = std::move(index);
}

bool Dataset::linkKey(Key &key) const
{
    key.clear();
    Dataset *master = linkedMaster();
    if (master == nullptr)
        return false;
    for (const Field &field : masterFieldHandles(master)) {
        if (!field.isValid())
            return false;
        KeyValue value;
        if (field.type() == FieldType::Float) {
            value.isNull = field.isNull();
            value.number = field.toDouble();
        } else {
            // A null text links like the empty text (see DatasetIndex).
            value.isNull = false;
            value.text = field.toString();
        }
        key.push_back(std::move(value));
    }
    return true;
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

bool Dataset::linkKeyUnchanged() const
{
    // Answers as comparing linkKey()'s key with m_linkKey would, without copying a value.
    Dataset *master = m_hasLinkKey ? linkedMaster() : nullptr;
    if (master == nullptr)
        return false;
    const std::vector<Field> &fields = masterFieldHandles(master);
    if (fields.size() != m_linkKey.size())
        return false;
    const bool pending = master->m_state == State::Edit || master->m_state == State::Insert;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field &field = fields[i];
        const KeyValue &value = m_linkKey[i];
        if (!field.isValid())
            return false;
        if (field.type() == FieldType::Float) {
            if (field.isNull() != value.isNull || field.toDouble() != value.number)
                return false;
            continue;
        }
        if (value.isNull)
            return false;
        if (field.isNull()) {
            // A null text links like the empty text.
            if (!value.text.isEmpty())
                return false;
            continue;
        }
        const FieldObject &object = master->fieldObject(field.index());
        const auto slot = static_cast<std::size_t>(master->m_store->slotOf(object.column));
        const QStringView text = pending ? QStringView(master->m_buffer.texts[slot])
                                         : master->m_store->text(master->m_current, object.column);
        if (text != value.text)
            return false;
    }
    return true;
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
    masterMoved();
    if (isActive()) {
        first();
        notifyData();
    }
}

void Dataset::masterMoved()
{
    if (!isActive() || !linkActive())
        return;
    // The master tells of every move and every post; most leave the link fields as they were
    // (posting a total of the same sample), so the key is read into a reused buffer and the
    // view is dropped only when it differs.
    if (linkKeyUnchanged())
        return;
    const bool has = linkKey(m_nextLinkKey);
    if (has == m_hasLinkKey && m_nextLinkKey == m_linkKey)
        return;
    checkBrowseMode();
    m_hasLinkKey = has;
    std::swap(m_linkKey, m_nextLinkKey);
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
