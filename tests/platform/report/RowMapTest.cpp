#include "platform/report/RowMap.h"

#include <gtest/gtest.h>

namespace vesk::report {
namespace {

// Row 2 repeats for three records, row 5 for none: rows 3-4 move down by two, rows from 6
// by one.
RowMap sampleMap()
{
    RowMap map;
    map.addRepeatedRow(2, 3);
    map.addRepeatedRow(5, 0);
    return map;
}

TEST(RowMapTest, FormulaReferencesMoveWithTheRows)
{
    struct Case
    {
        const char *formula;
        int ownRow;
        int record;
        const char *expected;
    };
    const Case cases[] = {
        {"SUM(B2:B2)", 7, -1, "SUM(B2:B4)"},            // a total grows with the records
        {"B2*2", 2, 1, "B3*2"},                         // in the repeated row: the record's row
        {"B$2*2+C2", 2, 2, "B$2*2+C4"},                 // an absolute row stays on the first
        {"A1+$A$1", 3, -1, "A1+$A$1"},                  // above the repeated row: unchanged
        {"A3+Sheet2!A3+'My ''x'' sheet'!A3", 7, -1, "A5+Sheet2!A3+'My ''x'' sheet'!A3"},
        {"\"A3 \"\"B3\"\"\"&LOG10(A3)", 7, -1, "\"A3 \"\"B3\"\"\"&LOG10(A5)"},
        {"SUM(A5:A5)", 7, -1, "SUM(#REF!)"},            // the rows of an empty table are gone
        {"A6+A1:B7", 8, -1, "A7+A1:B8"},
        {"TRUE+R1C1+A1E", 8, -1, "TRUE+R1C1+A1E"},      // no cell references
        // Past the last row of the sheet: a range stops there, a single cell is gone.
        {"SUM(C3:C1048576)+A1048575+A1048576", 1, -1, "SUM(C5:C1048576)+A1048576+#REF!"},
    };
    const RowMap map = sampleMap();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(map.shiftFormula(c.formula, c.ownRow, c.record), c.expected);
    }
}

TEST(RowMapTest, AreasGrowOrVanish)
{
    const RowMap map = sampleMap();
    EXPECT_EQ(map.mapArea("A2:C2"), "A2:C4");
    EXPECT_EQ(map.mapArea("A1:D7"), "A1:D8");
    EXPECT_EQ(map.mapArea("B3"), "B5");
    EXPECT_EQ(map.mapArea("A5:B5"), "");
    EXPECT_EQ(map.mapAreaList("A5 B2 C3:C4"), "B2:B4 C5:C6");
    EXPECT_EQ(map.mapAreaList("A3:B1048576 A1048576"), "A5:B1048576");
}

} // namespace
} // namespace vesk::report
