#pragma once

#include <array>
#include <cstdint>

namespace vesk {

// What the import windows share for the rest of the run: the row range that the last search
// or definitions import read, and the column map and factors that the last analyses import
// loaded from the column definitions. Nothing here is saved; the map and the factors start
// at zero and keep, for positions that a later definitions table lacks, what an earlier
// import loaded.
struct ImportVariables
{
    static constexpr int PositionCount = 25; // positions 0 (sample number) to 24

    std::int32_t FromRow = 0;
    std::int32_t ToRow = 0;
    // Worksheet column (1 is A) of each position; 0 or less: the field is not read.
    std::array<std::int32_t, PositionCount> ColumnMap{};
    // Factor of each position from 1; entry 0 is unused (the sample number is not scaled).
    std::array<double, PositionCount> ColumnFactor{};
};

} // namespace vesk
