#pragma once

#include "platform/dataset/Dataset.h"

namespace vesk {

// Stores a value typed into a grid or a field edit that the table still holds as pending, so
// that whatever reads the table's records next (a file, the export) sees it.
inline void PostPendingEdit(Dataset &table)
{
    if (table.state() == Dataset::State::Edit || table.state() == Dataset::State::Insert)
        table.post();
}

} // namespace vesk
