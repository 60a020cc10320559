/*
 * Tests ColumnLetterToNumber. A pair of characters counts as first x 26 + second, each being the
 * character code minus 64; any other length counts its first character alone, so 'ABC' is 1 and '
 * A' is (32 - 64) x 26 + 1 = -831.
 */
#include "import/ColumnLetterToNumber.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ColumnLetterToNumberTest, PairsAndFirstCharacters)
{
    const struct
    {
        const char *letters;
        int number;
    } cases[] = {
        {"A", 1}, {"z", 26}, {"AA", 27}, {"az", 52}, {"ZZ", 702}, {"ABC", 1},
        {"0", -16}, {"A ", -6}, {" A", -831}, {"é", 233 - 64}, // only a to z are upper-cased
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColumnLetterToNumber(QString::fromUtf8(c.letters)), c.number) << c.letters;
}

TEST(ColumnLetterToNumberTest, EmptyTextFails)
{
    EXPECT_THROW(ColumnLetterToNumber(QString()), Error);
}

} // namespace
} // namespace vesk
