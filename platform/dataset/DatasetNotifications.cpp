// What the table tells its views, and how it follows the changes of the records it shares.
#include "platform/dataset/Dataset.h"

#include "platform/dataset/DataSource.h"

#include <QMetaMethod>

#include <algorithm>
#include <utility>

namespace vesk {

// --- notifications ----------------------------------------------------------------------------------

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (m_pendingData) {
        m_pendingData = false;
        Q_EMIT dataChanged();
    }
    if (m_pendingCurrent) {
        m_pendingCurrent = false;
        Q_EMIT currentChanged();
    }
    Q_EMIT stateChanged();
}

void Dataset::holdDetails()
{
    ++m_detailsHeld;
}

void Dataset::releaseDetails()
{
    if (m_detailsHeld == 0 || --m_detailsHeld > 0)
        return;
    if (std::exchange(m_detailsOwed, false)) {
        for (std::size_t i = 0; i < m_linkSources.size(); ++i)
            m_linkSources[i]->datasetMoved();
    }
}

void Dataset::holdFollowing()
{
    ++m_followingHeld;
}

void Dataset::releaseFollowing()
{
    if (m_followingHeld == 0 || --m_followingHeld > 0)
        return;
    if (std::exchange(m_followingOwed, false))
        followMaster();
}

void Dataset::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&Dataset::fieldChanged))
        ++m_fieldChangeListeners;
    else if (signal == QMetaMethod::fromSignal(&Dataset::recordMoved))
        ++m_moveListeners;
}

void Dataset::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method stands for a disconnect of everything.
    if (!signal.isValid()) {
        m_fieldChangeListeners = isSignalConnected(QMetaMethod::fromSignal(&Dataset::fieldChanged)) ? 1 : 0;
        m_moveListeners = isSignalConnected(QMetaMethod::fromSignal(&Dataset::recordMoved)) ? 1 : 0;
    } else if (signal == QMetaMethod::fromSignal(&Dataset::fieldChanged) && m_fieldChangeListeners > 0) {
        --m_fieldChangeListeners;
    } else if (signal == QMetaMethod::fromSignal(&Dataset::recordMoved) && m_moveListeners > 0) {
        --m_moveListeners;
    }
}

void Dataset::announceMove(bool toDetails)
{
    if (m_postingRecord)
        return; // post() announces once it has placed the cursor
    if (m_moveListeners > 0)
        Q_EMIT recordMoved();
    if (!toDetails)
        return;
    if (m_detailsHeld > 0) {
        m_detailsOwed = true;
        return;
    }
    // By index: a detail that follows may post its pending record and so tell its own details.
    for (std::size_t i = 0; i < m_linkSources.size(); ++i)
        m_linkSources[i]->datasetMoved();
}

void Dataset::notifyData()
{
    if (m_disableCount > 0)
        m_pendingData = true;
    else
        Q_EMIT dataChanged();
    announceMove();
}

void Dataset::notifyDataAndCurrent()
{
    // Both at once: details and listeners of moves hear of it once.
    if (m_disableCount > 0) {
        m_pendingData = true;
        m_pendingCurrent = true;
    } else {
        Q_EMIT dataChanged();
        Q_EMIT currentChanged();
    }
    announceMove();
}

void Dataset::notifyCurrent(bool toDetails)
{
    if (m_disableCount > 0)
        m_pendingCurrent = true;
    else
        Q_EMIT currentChanged();
    announceMove(toDetails);
}

bool Dataset::detailsLinkOn(const std::vector<int> &columns)
{
    if (columns.empty())
        return false;
    for (const DataSource *source : m_linkSources) {
        for (const Dataset *detail : source->m_details) {
            for (const Field &field : detail->masterFieldHandles(this)) {
                if (!field.isValid()
                    || std::find(columns.begin(), columns.end(), fieldObject(field.index()).column)
                           != columns.end())
                    return true;
            }
        }
    }
    return false;
}

// --- store notifications ------------------------------------------------------------------------------

void Dataset::recordInserted(int record)
{
    for (const auto &index : m_indexes)
        index->insert(record);
    if (m_linkIndex)
        m_linkIndex->insert(record);
    if (!isActive())
        return;
    if (linkActive() && !matchesLink(record))
        return;
    // A new record has the highest id, so a detail whose records of one key are listed in id
    // order shows it last: a view that is up to date takes it without being looked up again.
    if (linkActive() && !m_viewDirty && orderingIndex() != nullptr
        && m_linkKey.size() >= orderingIndex()->columns().size()
        && (m_view.empty() || m_view.back() < record))
        m_view.push_back(record);
    else if (!usesNaturalOrder())
        invalidateView();
    // In the natural order the new record comes last: every other keeps its position.
    if (m_current < 0 && m_state == State::Browse) {
        // The new record becomes current once someone reads the table; a detail that nobody
        // shows while a run appends to it is never looked up.
        m_current = record;
        m_position = 0;
        m_positionDirty = true;
    }
    notifyData();
}

void Dataset::recordAboutToChange(int record, const std::vector<int> &columns)
{
    // A record edited here and changed through another cursor: the edit holds the values it
    // started from, as if it had read them all when it began.
    if (m_state == State::Edit && record == m_editRecord && !m_postingRecord)
        pendingValues();
    m_changeWasVisible = !linkActive() || matchesLink(record);
    const auto touches = [&columns](const DatasetIndex &index) {
        return std::any_of(columns.begin(), columns.end(),
                           [&index](int column) { return index.hasColumn(column); });
    };
    for (const auto &index : m_indexes) {
        if (touches(*index))
            index->erase(record);
    }
    if (m_linkIndex && touches(*m_linkIndex))
        m_linkIndex->erase(record);
}

void Dataset::recordChanged(int record, const std::vector<int> &columns)
{
    if (m_postingRecord)
        m_postedColumns = columns;
    const auto touches = [&columns](const DatasetIndex &index) {
        return std::any_of(columns.begin(), columns.end(),
                           [&index](int column) { return index.hasColumn(column); });
    };
    bool reordered = false;
    for (const auto &index : m_indexes) {
        if (touches(*index)) {
            index->insert(record);
            reordered = reordered || index.get() == m_currentIndex;
        }
    }
    if (m_linkIndex && touches(*m_linkIndex)) {
        m_linkIndex->insert(record);
        reordered = true;
    }
    if (!isActive())
        return;
    if (!m_changeWasVisible && !matchesLink(record))
        return;
    if (reordered)
        invalidateView();
    notifyData();
}

void Dataset::recordAboutToBeRemoved(int record)
{
    // Muted views hear of the change once, when they are enabled again, whether the record
    // was theirs or not: a muted detail counts every removal as its own instead of reading
    // the key of each record that another cursor deletes (a million results, emptied).
    m_changeWasVisible = !linkActive() || m_disableCount > 0 || matchesLink(record);
    for (const auto &index : m_indexes)
        index->erase(record);
    if (m_linkIndex)
        m_linkIndex->erase(record);
}

void Dataset::recordRemoved(int record)
{
    if (!isActive() || !m_changeWasVisible)
        return;
    if (m_state == State::Edit && m_editRecord == record) {
        m_buffer = {};
        m_editRecord = -1;
        setState(State::Browse);
    }
    if (linkActive())
        m_viewDirty = true;
    if (record == m_current)
        m_current = -1;
    m_positionDirty = true;
    notifyDataAndCurrent();
}

} // namespace vesk
