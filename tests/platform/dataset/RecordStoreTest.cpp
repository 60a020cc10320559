#include "platform/dataset/RecordStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace vesk {
namespace {

// A wide table: three texts among 150 numbers, so that a row's flags take several words.
Layout wideLayout()
{
    Layout layout{ColumnDef::text(QStringLiteral("NORMTYPE"), 7), ColumnDef::text(QStringLiteral("GROUPNAME"), 20)};
    for (int i = 0; i < 150; ++i) {
        layout.push_back(ColumnDef::number(QStringLiteral("N%1").arg(i)));
        if (i == 70)
            layout.push_back(ColumnDef::text(QStringLiteral("SAMPLENUM"), 15));
    }
    return layout;
}

// Values of record `seed` and version `version`: every kind of value, at places that move
// with the seed and the version, in rows of many lengths.
RecordBuffer valuesOf(const RecordStore &store, int seed, int version)
{
    static const double numbers[] = {0.0, -0.0, 1.5, -2.25e-300, std::numeric_limits<double>::denorm_min(),
                                     0.1 + 0.2, 1e308, -7.0};
    static const QString texts[] = {QString(), QStringLiteral("CIPW"), QStringLiteral("Meso-px"),
                                    QString::fromUtf16(u"\u00e9t\U0001F600"), QStringLiteral("S123456789012345")};
    RecordBuffer values;
    store.clearBuffer(values);
    for (int column = 0; column < store.columnCount(); ++column) {
        int pick = (column * 7 + seed * 3 + version * 5) % 11;
        // Every third version is mostly zeros and empty texts: a much shorter row.
        if ((seed + version) % 3 == 0 && pick != 1 && pick != 10)
            pick = 0;
        const auto slot = static_cast<std::size_t>(store.slotOf(column));
        if (pick == 10)
            continue; // null
        values.nulls[static_cast<std::size_t>(column)] = 0;
        if (store.layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
            values.numbers[slot] = numbers[pick % 8];
        else
            values.texts[slot] = texts[pick % 5];
    }
    return values;
}

void expectHolds(const RecordStore &store, int record, const RecordBuffer &expected)
{
    SCOPED_TRACE(record);
    RecordBuffer read;
    store.readRecord(record, read);
    EXPECT_EQ(read.nulls, expected.nulls);
    for (int column = 0; column < store.columnCount(); ++column) {
        SCOPED_TRACE(column);
        const auto c = static_cast<std::size_t>(column);
        const auto slot = static_cast<std::size_t>(store.slotOf(column));
        EXPECT_EQ(store.isNull(record, column), expected.nulls[c] != 0);
        if (store.layout()[c].type == FieldType::Float) {
            const double want = expected.nulls[c] != 0 ? 0.0 : expected.numbers[slot];
            // Bit for bit: -0.0 keeps its sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(store.number(record, column)), std::bit_cast<std::uint64_t>(want));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.numbers[slot]), std::bit_cast<std::uint64_t>(want));
        } else {
            const QString want = expected.nulls[c] != 0 ? QString() : expected.texts[slot];
            EXPECT_EQ(store.text(record, column), want);
            EXPECT_EQ(read.texts[slot], want);
        }
    }
}

TEST(RecordStore, RowsReadBackEveryValueExactly)
{
    RecordStore store(wideLayout());
    for (int seed = 0; seed < 40; ++seed)
        store.insert(valuesOf(store, seed, 0));
    for (int seed = 0; seed < 40; ++seed)
        expectHolds(store, seed, valuesOf(store, seed, 0));
}

// Rows rewritten in place grow and shrink, and once the left-behind words outweigh the rows
// in use they all move: every record keeps reading its newest values, logged or not.
TEST(RecordStore, RowsRewrittenToOtherLengthsKeepTheirValues)
{
    for (const bool logged : {false, true}) {
        SCOPED_TRACE(logged);
        RecordStore store(wideLayout());
        store.setLogChanges(logged);
        constexpr int Records = 300;
        for (int seed = 0; seed < Records; ++seed)
            store.insert(valuesOf(store, seed, 0));
        for (int version = 1; version <= 5; ++version) {
            for (int seed = 0; seed < Records; seed += 1 + version % 2)
                store.update(seed, valuesOf(store, seed, version));
        }
        for (int seed = 0; seed < Records; ++seed)
            expectHolds(store, seed, valuesOf(store, seed, seed % 2 == 0 ? 5 : 4));
    }
}

} // namespace
} // namespace vesk
