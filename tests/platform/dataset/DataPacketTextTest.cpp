/*
 * Checks the text codec for dataset packets. Numbers are written with at most 16 significant
 * digits and read back by a lenient prefix parser. Strings are escaped to ASCII entity references
 * and unescaped again. Most tests pair formatNumber with parseNumber, or appendEscaped with
 * unescape, so each text is shown to survive a round trip. The number reader keeps infinities and
 * NaN, and returns nullopt for texts without digits and for values too small for a double.
 */
#include "platform/dataset/DataPacketText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vesk {
namespace {

// Exponent form starts at 1E-6 and below, and at 17 integer digits and above. For example,
// 12345678901234567 rounds to the 16 digits 1.234567890123457, giving "1.234567890123457E16".
// Negative zero is written as "0".
TEST(DataPacketText, NumbersAreWrittenWithSixteenSignificantDigits)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {100.0, "100"},
        {0.5, "0.5"},
        {0.125, "0.125"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"}, // needs 17 digits; the 17th is dropped
        {-45.25, "-45.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {123456.789, "123456.789"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {1234567890123456.0, "1234567890123456"},
        {12345678901234567.0, "1.234567890123457E16"},
        {1e20, "1E20"},
        {-2.5e-300, "-2.5E-300"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataPacketText::formatNumber(c.value), c.text);
        // What is written reads back as the 16-digit value (read here without the locale).
        double written = 0.0;
        // The expected read value is the double nearest the 16-digit text, not c.value. For 0.1 +
        // 0.2 the two differ in the 17th digit.
        std::from_chars(c.text, c.text + std::strlen(c.text), written);
        EXPECT_EQ(DataPacketText::parseNumber(c.text), written);
    }
}

// Reading stops at the first character that cannot extend a number, so "12abc" gives 12 and "3e"
// gives 3. A text with no mantissa digit, such as "e5" or ".", gives nullopt.
TEST(DataPacketText, NumberTextsReadLikeTheTableLayerReadsThem)
{
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},      {"  7", 7.0},          {"+3", 3.0},          {"-1.5e3", -1500.0},
        {"2E-2", 0.02},      {".5", 0.5},           {"5.", 5.0},          {"12abc", 12.0},
        {"3e", 3.0},         {"1e+2", 100.0},       {"abc", std::nullopt}, {"e5", std::nullopt},
        {"", std::nullopt},  {"-", std::nullopt},   {".", std::nullopt},  {"i", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataPacketText::parseNumber(c.text), c.value);
    }
}

// Values that are not finite must not read as null: the reader refuses them instead.
TEST(DataPacketText, TextsOfValuesThatAreNotFiniteReadAsSuch)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        // NaN is compared through isnan because NaN never equals itself.
        const std::optional<double> read = DataPacketText::parseNumber(DataPacketText::formatNumber(value));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(std::isnan(*read), std::isnan(value));
        if (!std::isnan(value)) {
            EXPECT_EQ(*read, value);
        }
    }
    // Overflowing exponents such as 1E999 or 123456789e301 read as infinity rather than failing.
    for (const char *text : {"inf", " -Infinity", "+INF", "NaN", "-nan(0x1)", "1E999", "-12e308",
                             "123456789e301"}) {
        SCOPED_TRACE(text);
        const std::optional<double> read = DataPacketText::parseNumber(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_FALSE(std::isfinite(*read));
    }
    // Too small for a double is not infinite.
    EXPECT_EQ(DataPacketText::parseNumber("0.0001e-320"), std::nullopt);
    // 1.5e308 is below the largest double, so it reads back exactly.
    EXPECT_EQ(DataPacketText::parseNumber("1.5e308"), 1.5e308);
}

// The largest doubles are written rounded up past the largest double; they must read back as
// it, or a table holding one saves but no longer loads. Only that rounding is let through.
TEST(DataPacketText, TheLargestNumbersReadBack)
{
    const double largest = std::numeric_limits<double>::max();
    // Both the largest double and its neighbour round to 1.797693134862316E308 at 16 digits, which
    // is above the largest double. Both must read back as it.
    for (const double value : {largest, -largest, std::nextafter(largest, 0.0), -std::nextafter(largest, 0.0)}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DataPacketText::parseNumber(DataPacketText::formatNumber(value)), std::copysign(largest, value));
    }
    // These texts lie past that rounding, so they still read as infinity.
    for (const char *text : {"1.797693134862317e308", "-1.7976931348623161E+308", "17976931348623161e292"}) {
        SCOPED_TRACE(text);
        const std::optional<double> read = DataPacketText::parseNumber(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_FALSE(std::isfinite(*read));
    }
}

// &, quotes, angle brackets and the apostrophe get named entities. Control characters, the
// backslash and non-ASCII characters become three-digit-padded decimal references. A character
// above U+FFFF is written as two surrogate references. A null string escapes to nothing.
TEST(DataPacketText, TextIsEscapedToAsciiAndBack)
{
    const struct
    {
        QString text;
        const char *escaped;
    } cases[] = {
        {QStringLiteral("a&b"), "a&amp;b"},
        {QStringLiteral("say \"x\""), "say &quot;x&quot;"},
        {QStringLiteral("caf\u00e9"), "caf&#233;"},
        {QStringLiteral("<it's>"), "&lt;it&apos;s&gt;"},
        {QStringLiteral("a\r\nb\tc\\d"), "a&#013;&#010;b&#009;c&#092;d"},
        {QStringLiteral("\U0001F600"), "&#55357;&#56832;"}, // each half of the surrogate pair
        {QString(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string out;
        DataPacketText::appendEscaped(out, c.text);
        EXPECT_EQ(out, c.escaped);
        QString back;
        // The escaped text is pure ASCII, so the UTF-8 flag does not change the result here.
        ASSERT_TRUE(DataPacketText::unescape(out, false, back));
        EXPECT_EQ(back, c.text);
    }
}

TEST(DataPacketText, UnescapeTakesUtf8OnlyWhenDeclaredAndRejectsBrokenReferences)
{
    QString out;
    ASSERT_TRUE(DataPacketText::unescape("caf\xc3\xa9", true, out));
    EXPECT_EQ(out, QStringLiteral("caf\u00e9"));
    ASSERT_TRUE(DataPacketText::unescape("caf\xe9", false, out));
    EXPECT_EQ(out, QStringLiteral("caf\u00e9"));
    // Hex references decode, and a reference above U+FFFF becomes a surrogate pair.
    ASSERT_TRUE(DataPacketText::unescape("&#xE9;&#128512;", false, out));
    EXPECT_EQ(out, QStringLiteral("\u00e9\U0001F600"));
    // A bare ampersand, an unknown named entity, an empty or malformed number, or a code point
    // past U+10FFFF (1114112) each make unescape return false.
    for (const char *broken : {"a&b", "&nbsp;", "&#;", "&#12x;", "&#1114112;"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(DataPacketText::unescape(broken, false, out));
    }
}

} // namespace
} // namespace vesk
