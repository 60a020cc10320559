#include "platform/dataset/NumberPlaces.h"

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

} // namespace vesk
