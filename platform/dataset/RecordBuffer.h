#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk {

// The values of one record, laid out as the table's store lays out a row: one slot per number
// column in `numbers`, one per text column in `texts`, and one null flag per column (in
// column order). A pending edit or append is held in one of these until it is posted.
//
// A null flag is 0 for a value and 1 for a null. An edit starts with every flag `Unread`:
// such a column holds nothing of its own, and the record's stored value stands for it. A
// calculation writes one or a few fields of a record it edits, and so never copies the rest.
struct RecordBuffer
{
    static constexpr std::uint8_t Unread = 2;

    std::vector<double> numbers;
    std::vector<QString> texts;
    std::vector<std::uint8_t> nulls;
};

} // namespace vesk
