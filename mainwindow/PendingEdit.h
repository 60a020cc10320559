#pragma once

#include "platform/dataset/Dataset.h"

namespace vesk {

// Stores a value typed into a grid or a field edit that the table still holds as pending, so
// that whatever reads the table's records next (a file, the export) sees it. A new row that
// nothing was typed into is dropped, as when the user moves away from it.
inline void PostPendingEdit(Dataset &table)
{
    table.checkBrowseMode();
}

} // namespace vesk
