#include "engine/ReportCells.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

struct NumberCase
{
    double value;
    int width;
    const char *expected;
};

TEST(ReportCells, NumberCellsRoundHalvesAwayFromZeroOnEighteenDigits)
{
    const NumberCase cases[] = {
        {0.0, 9, "     0.00"},
        {-0.0, 9, "     0.00"},          // not below zero
        {-0.001, 9, "    -0.00"},        // the sign follows the value, not its digits
        {-0.004999, 6, " -0.00"},
        {0.125, 9, "     0.13"},         // exact half, away from zero
        {-0.125, 9, "    -0.13"},
        {1.125, 7, "   1.13"},
        {0.005, 9, "     0.01"},         // 0.005000000000000000104...
        {2.675, 9, "     2.67"},         // 2.67499999999999982...
        {0.015, 9, "     0.01"},         // 0.0149999999999999994...
        {1000.005, 9, "  1000.01"},      // 1000.00499999999999545...: a half at 18 digits
        {999.995, 9, "  1000.00"},       // carry into a new integer digit
        {99.999, 6, "100.00"},           // exactly fills its cell
        {72.04, 12, "       72.04"},
        {1.0 / 3.0, 7, "   0.33"},
        {1e-7, 6, "  0.00"},
        {100000.0, 8, "100000.00"},      // wider than the cell: printed whole
        {-12345.6, 8, "-12345.60"},
        {123456789.123456789, 9, "123456789.12"},
        {1e20, 9, "100000000000000000000.00"},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatNumberCell(c.value, c.width), QString::fromLatin1(c.expected));
    }
}

TEST(ReportCells, TextCellsAreRightAlignedAndNeverCut)
{
    EXPECT_EQ(FormatTextCell(u" Qz ", 10), QStringLiteral("       Qz "));
    EXPECT_EQ(FormatTextCell(u"Salic", 5), QStringLiteral("Salic"));
    EXPECT_EQ(FormatTextCell(u"GR-2021-0457AB ", 4), QStringLiteral("GR-2021-0457AB "));
    EXPECT_EQ(FormatTextCell(u"", 4), QStringLiteral("    "));
    EXPECT_EQ(FormatTextCell(u"CIPW-norm", 0), QStringLiteral("CIPW-norm"));
}

} // namespace
} // namespace vesk
