#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk {

// The values of one record, laid out as the table's store lays out a row: one slot per number
// column in `numbers`, one per text column in `texts`, and one null flag per column (in
// column order). A pending edit or append is held in one of these until it is posted.
struct RecordBuffer
{
    std::vector<double> numbers;
    std::vector<QString> texts;
    std::vector<std::uint8_t> nulls;
};

} // namespace vesk
