/*
 * Checks parseDotDecimal against a table in which each Case pairs a text with its expected double,
 * or with nullopt where the whole text must be refused. Accepted forms include exponents, a sign,
 * leading blanks and a point on either side of the digits. A comma, a trailing blank, a second
 * point, hex, inf, nan and an exponent beyond double range all yield nothing.
 */
#include "platform/settings/DotDecimal.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case
{
    const char *text;
    std::optional<double> value;
};

TEST(DotDecimal, ConvertsOnlyACompleteNumberWithAPoint)
{
    const Case cases[] = {
        {"1.0e-3", 0.001},
        {"0.001", 0.001},
        {"100.0000e-05", 0.001},
        {"1E-3", 0.001},
        {"  -2.5e+2", -250.0},
        {"+7", 7.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"-0.0015", -0.0015},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"100,0000e-05", std::nullopt},
        {"0.001 ", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = vesk::parseDotDecimal(QString::fromLatin1(c.text));
        // ASSERT stops this case on a mismatch, so *value is read only when both sides hold a
        // value.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

} // namespace
