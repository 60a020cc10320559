#pragma once

#include "platform/dataset/Dataset.h"
#include "platform/dataset/NumberPlaces.h"

#include <cstdint>

namespace vesk {

// Writes number fields of one table's pending record, each as Field::setDouble would. The
// table's state is looked at once, when the writer is made, so that a value costs little more
// than its store: a calculated sample writes some 170 numbers. Make the writer after edit() or
// append() and drop it before the record is posted; a field of another table, a text field, a
// table with someone listening to each value, or one not in edit or insert state takes the
// field's own way (and its errors).
class PendingNumbers
{
public:
    // Inline, so that the writer lives in registers: a store of a null flag may alias any
    // memory, and would make each value load the writer again.
    explicit PendingNumbers(Dataset &table)
        : m_table(&table)
    {
        const bool pending = table.m_state == Dataset::State::Edit || table.m_state == Dataset::State::Insert;
        const bool heard = table.m_fieldChangeListeners > 0 && table.m_disableCount == 0;
        if (!pending || heard)
            return;
        m_places = table.m_places.data();
        m_numbers = table.m_buffer.numbers.data();
        m_nulls = table.m_buffer.nulls.data();
    }

    void set(const Field &field, double value) const
    {
        if (m_numbers != nullptr && field.dataset() == m_table) [[likely]] {
            const Dataset::FieldPlace place = m_places[static_cast<std::size_t>(field.index())];
            if (place.number >= 0) [[likely]] {
                m_numbers[place.number] = value;
                m_nulls[place.column] = 0;
                m_table->m_modified = true;
                return;
            }
        }
        field.setDouble(value);
    }

    // Writes valueOf(i) to the i-th of the fields, each as set() would: a run's result record
    // costs a store per value, its places found when the run began.
    template <typename ValueOf>
    void setEach(const NumberPlaces &fields, ValueOf valueOf) const
    {
        if (m_numbers != nullptr && fields.m_table == m_table && fields.m_layoutVersion == m_table->m_layoutVersion
            && !fields.m_places.empty()) [[likely]] {
            // In locals: a store of a null flag may alias any memory.
            double *numbers = m_numbers;
            std::uint8_t *nulls = m_nulls;
            const NumberPlaces::Place *places = fields.m_places.data();
            const std::size_t count = fields.m_places.size();
            for (std::size_t i = 0; i < count; ++i) {
                numbers[places[i].number] = valueOf(i);
                nulls[places[i].column] = 0;
            }
            m_table->m_modified = true;
            return;
        }
        for (std::size_t i = 0; i < fields.size(); ++i)
            set(fields.m_fields[i], valueOf(i));
    }

private:
    Dataset *m_table;
    const Dataset::FieldPlace *m_places = nullptr;
    double *m_numbers = nullptr; // null when every value takes the field's own way
    std::uint8_t *m_nulls = nullptr;
};

} // namespace vesk
