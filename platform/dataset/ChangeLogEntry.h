#pragma once

namespace vesk {

// One logged change of a table, as its data-packet file records it. Rows are counted from 1
// in storage order.
struct ChangeLogEntry
{
    enum Kind { Deletion = 2, Insertion = 4, Modification = 8 };

    int producedRow = 0; // the row that the change produced or removed
    int replacedRow = 0; // the earlier version that a modification replaces; 0 otherwise
    int kind = Insertion;
};

// The change flags of a stored row; they combine by adding.
enum RowStateFlag : unsigned char {
    RowOriginal = 1, // the earlier version of a record that has since been changed
    RowDeleted = 2,
    RowInserted = 4,
    RowModified = 8, // the new version of a changed record
};

} // namespace vesk
