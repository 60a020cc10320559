#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::report {

// The last row of a worksheet.
constexpr int kMaxSheetRows = 1048576;

// Where the rows of a template sheet land in the output once each repeated row has become
// one row per record: rows below a repeated row move down by its record count less one.
// Cells never move past the last row of a worksheet (the planner refuses such a sheet), but
// references and areas that reach below the cells may: a range then ends at the last row, as
// when rows are inserted in a spreadsheet, and what would move past it entirely is gone.
class RowMap
{
public:
    // Repeated rows are added top to bottom.
    void addRepeatedRow(int templateRow, int records);

    bool isRepeated(int templateRow) const;
    // The first output row of a template row; for a repeated row, that of its first record.
    int first(int templateRow) const;
    // The last output row of a template row; for a repeated row without records this is
    // first() - 1: the row is gone.
    int last(int templateRow) const;

    // The output rows a block of template rows covers, cut at the last row of a worksheet;
    // nothing when all of it is gone.
    std::optional<std::pair<int, int>> mapRows(int firstRow, int lastRow) const;
    // An area reference ("B2:D5" or "B2") for merges, the sheet dimension and conditional
    // formats: the area grows with the repeated rows inside it; empty when it is gone.
    std::string mapArea(std::string_view area) const;
    // A space-separated list of areas.
    std::string mapAreaList(std::string_view areas) const;

    // A formula's references to cells of its own sheet moved with the rows. The formula
    // stands in template row ownRow; record is the record of the output row when ownRow is a
    // repeated row: there, references to ownRow itself follow the record's row (relative
    // rows only, as when a row is copied down).
    std::string shiftFormula(std::string_view formula, int ownRow, int record) const;

private:
    struct Repeat
    {
        int row;
        int records;
        int shiftBefore; // rows added above it by earlier repeated rows
    };
    const Repeat *repeatAt(int templateRow) const;
    int shiftAbove(int templateRow) const;
    std::string shiftReference(std::string_view reference, int ownRow, int record) const;

    std::vector<Repeat> m_repeats;
};

} // namespace vesk::report
