#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::report {

// One A1-style cell reference; the dollar signs are kept so a reference can be written back
// as it was, with only its row changed.
struct CellRef
{
    bool absoluteColumn = false;
    std::string column; // letters as written
    bool absoluteRow = false;
    int row = 0;        // 1-based
};

// "B12", "$B$12"; nothing for anything else (names, numbers, whole rows or columns).
std::optional<CellRef> parseCellRef(std::string_view text);
std::string formatCellRef(const CellRef &ref);

// Column number of letters ("A" = 1, "AA" = 27) and back.
int columnNumber(std::string_view letters);
std::string columnLetters(int column);

void appendNumber(std::string &out, int value);
void appendNumber(std::string &out, double value);

} // namespace vesk::report
