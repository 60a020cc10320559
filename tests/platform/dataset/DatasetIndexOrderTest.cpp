// The full order of an index: numbers of every sign and size, texts that agree in their first
// characters, nulls, and keys that tie on the first field; and the sort of key prefixes that
// it is built on, against a plain stable sort.

#include "platform/dataset/Dataset.h"
#include "platform/dataset/KeyPrefix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace vesk {
namespace {

TEST(KeyPrefixSort, OrdersAsAStableSortWouldWithManySharedDigits)
{
    // Few distinct bytes at a few places: long runs of equal prefixes, digits that all
    // share, and some that differ only in their presence of a value.
    std::mt19937_64 random(77);
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{300}, std::size_t{20000}}) {
        std::vector<KeyPrefix> prefixes(count);
        for (std::size_t i = 0; i < count; ++i) {
            KeyPrefix &prefix = prefixes[i];
            prefix.record = static_cast<int>(i);
            prefix.hasValue = random() % 5 != 0;
            const std::uint64_t a = random() % 3;
            const std::uint64_t b = random() % 4;
            prefix.high = (a << 56) | (b << 8) | std::uint64_t{0x53};
            prefix.low = (random() % 2) << 33;
        }
        std::vector<KeyPrefix> expected = prefixes;
        std::stable_sort(expected.begin(), expected.end(), [](const KeyPrefix &x, const KeyPrefix &y) {
            if (x.hasValue != y.hasValue)
                return y.hasValue;
            return x.high != y.high ? x.high < y.high : x.low < y.low;
        });
        sortKeyPrefixes(prefixes);
        std::vector<int> got;
        std::vector<int> want;
        for (std::size_t i = 0; i < count; ++i) {
            got.push_back(prefixes[i].record);
            want.push_back(expected[i].record);
        }
        EXPECT_EQ(got, want) << count << " prefixes";
    }
}

// The values of V, walking the table in the order of its current index.
std::vector<double> walkValues(Dataset &table)
{
    std::vector<double> seen;
    const Field v = table.fieldByName(QStringLiteral("V"));
    for (table.first(); !table.eof(); table.next())
        seen.push_back(v.toDouble());
    return seen;
}

TEST(DatasetIndexOrder, NumbersSortBySignAndSizeWithNullsFirst)
{
    Dataset table;
    table.setDefaultLayout({ColumnDef::number(QStringLiteral("N")), ColumnDef::number(QStringLiteral("V"))});
    table.setIndexFieldNames(QStringLiteral("N"));
    table.open();
    const Field n = table.fieldByName(QStringLiteral("N"));
    const Field v = table.fieldByName(QStringLiteral("V"));
    const double tiny = std::numeric_limits<double>::denorm_min();
    // (key, order of adding); a missing key is null. 0 and -0 are one key.
    const std::vector<std::pair<std::optional<double>, double>> added{
        {2.5, 0}, {-1e300, 1}, {std::nullopt, 2}, {0.0, 3}, {-0.0, 4}, {tiny, 5},
        {-tiny, 6}, {1e300, 7}, {-2.5, 8}, {2.5, 9}, {std::nullopt, 10}, {-3.0, 11},
    };
    for (const auto &[key, serial] : added) {
        table.append();
        if (key)
            n.setDouble(*key);
        v.setDouble(serial);
        table.post();
    }
    EXPECT_EQ(walkValues(table), (std::vector<double>{2, 10, 1, 11, 8, 6, 3, 4, 5, 0, 9, 7}));
}

TEST(DatasetIndexOrder, TextsThatShareTheirFirstCharactersAndTiesOnTheFirstField)
{
    Dataset table;
    table.setDefaultLayout({ColumnDef::text(QStringLiteral("T"), 20), ColumnDef::number(QStringLiteral("N")),
                            ColumnDef::number(QStringLiteral("V"))});
    table.setIndexFieldNames(QStringLiteral("T;N"));
    table.open();
    const Field t = table.fieldByName(QStringLiteral("T"));
    const Field n = table.fieldByName(QStringLiteral("N"));
    const Field v = table.fieldByName(QStringLiteral("V"));
    struct Added
    {
        const char *text; // nullptr for a null text
        double number;
    };
    const std::vector<Added> added{
        {"SAMPLE-0012b", 1}, {"SAMPLE-0012", 1}, {"SAMPLE-0012a", 2}, {"SAMPLE-0012a", 1},
        {"", 0}, {nullptr, 5}, {"SAMPLE-0", 0}, {"SAMPLE-0012\xc3\xa9", 0}, {"SAMPLE-0012a", 1},
        {nullptr, 4}, {"SAMPLE", 9},
    };
    double serial = 0;
    for (const Added &row : added) {
        table.append();
        if (row.text != nullptr)
            t.setString(QString::fromUtf8(row.text));
        n.setDouble(row.number);
        v.setDouble(serial++);
        table.post();
    }
    EXPECT_EQ(walkValues(table), (std::vector<double>{9, 5, 4, 10, 6, 1, 3, 8, 2, 0, 7}));
}

} // namespace
} // namespace vesk
