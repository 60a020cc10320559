/*
 * Looks up once where each given number field sits in its table, then reads those fields for the
 * current record in a single call to the record store while that lookup still holds.
 */
#include "platform/dataset/NumberPlaces.h"

#include "platform/dataset/Dataset.h"
#include "platform/dataset/RecordStore.h"

namespace vesk {

NumberPlaces::NumberPlaces(const Dataset &table, std::vector<Field> fields)
    : m_table(&table)
    , m_layoutVersion(table.m_layoutVersion)
    , m_fields(std::move(fields))
{
    m_places.reserve(m_fields.size());
    for (const Field &field : m_fields) {
        const auto index = static_cast<std::size_t>(field.index());
        if (field.dataset() != &table || index >= table.m_places.size()
            || table.m_places[index].number < 0) {
            m_places.clear();
            return;
        }
        m_places.push_back({table.m_places[index].number, table.m_places[index].column});
    }
}

void NumberPlaces::readCurrent(double *out) const
{
    const Dataset &table = *m_table;
    const bool placesServe = !m_places.empty() && m_layoutVersion == table.m_layoutVersion;
    if (placesServe && table.storedRecordReadable()) [[likely]] {
        const Place *places = m_places.data();
        table.m_store->numbersOrZero(table.m_current, m_places.size(),
                                     [places](std::size_t i) { return places[i].column; }, out);
        return;
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        out[i] = m_fields[i].toDouble();
}

} // namespace vesk
