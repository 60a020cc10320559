/*
 * Checks two readers of signed 32-bit whole numbers. parseWholeNumber accepts a whole text, in
 * decimal or in hexadecimal after $, x, X, 0x or 0X. readWholeNumberPrefix reads as many leading
 * characters as form a number and reports whether the whole text was used.
 */
#include "import/WholeNumber.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(WholeNumberTest, AcceptedTexts)
{
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    const struct
    {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {"7", 7}, {" 7", 7}, {"   +12", 12}, {"-3", -3}, {"007", 7}, {"$1A", 26}, {"x10", 16},
        {"X10", 16}, {"0x1f", 31}, {"0XFF", 255}, {"-$10", -16}, {"0", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = parseWholeNumber(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(WholeNumberTest, RejectedTexts)
{
    // Blanks are accepted only before the number, and only spaces. A lone sign or prefix, a second
    // sign, a fraction, an exponent, trailing letters, or a value outside the int range all fail.
    const char *cases[] = {
        "", " ", "7 ", "\t7", "+", "-", "1.0", "1e3", "12a", "$", "0x", "$G", "--1", "+-1",
        "2147483648", "-2147483649", "$80000000", "99999999999999999999",
    };
    for (const char *text : cases)
        EXPECT_FALSE(parseWholeNumber(QString::fromLatin1(text)).has_value()) << '"' << text << '"';
}

TEST(WholeNumberTest, PrefixOfATextThatIsNoWholeNumber)
{
    // The prefix read stops at the first character that cannot extend the number. "1.0" and "$1G"
    // give 1, "2147483648" gives 214748364 because its last digit would overflow, and "-7a" gives
    // 7 without the sign.
    const struct
    {
        const char *text;
        std::int32_t value;
        bool complete;
    } cases[] = {
        {"7", 7, true}, {"-7", -7, true}, {"1.0", 1, false}, {"-7a", 7, false}, {"abc", 0, false},
        {"", 0, false}, {"12 ", 12, false}, {"$1G", 1, false}, {"2147483648", 214748364, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const WholeNumberPrefix read = readWholeNumberPrefix(QString::fromLatin1(c.text));
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.complete, c.complete);
    }
}

} // namespace
} // namespace vesk
