/*
 * Defines the writer's constructor, which takes the table's place and buffer pointers only when
 * the table is editing or inserting and no active field-change listener would hear each value.
 */
#include "platform/dataset/PendingNumbers.h"

namespace vesk {

PendingNumbers::PendingNumbers(Dataset &table)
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

} // namespace vesk
