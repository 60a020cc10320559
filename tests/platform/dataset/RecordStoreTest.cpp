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

// One value of a stored row or a buffer as text, for comparison: null, the number's bits
// (-0.0 keeps its sign) or the text.
QString valueAt(const RecordStore &store, const RecordBuffer &values, int column)
{
    const auto c = static_cast<std::size_t>(column);
    const auto slot = static_cast<std::size_t>(store.slotOf(column));
    if (values.nulls[c] != 0)
        return QStringLiteral("null");
    if (store.layout()[c].type == FieldType::Float)
        return QString::number(std::bit_cast<std::uint64_t>(values.numbers[slot]), 16);
    return QLatin1Char('"') + values.texts[slot] + QLatin1Char('"');
}

QString valueAt(const RecordStore &store, int row, int column)
{
    if (store.rowIsNull(row, column))
        return QStringLiteral("null");
    if (store.layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
        return QString::number(std::bit_cast<std::uint64_t>(store.rowNumber(row, column)), 16);
    return QLatin1Char('"') + store.rowText(row, column) + QLatin1Char('"');
}

// Compares stored row `row` with the values it was stored with.
void expectRowHolds(const RecordStore &store, int row, const RecordBuffer &expected)
{
    SCOPED_TRACE(row);
    for (int column = 0; column < store.columnCount(); ++column)
        EXPECT_EQ(valueAt(store, row, column), valueAt(store, expected, column)) << "column " << column;
}

// Compares a record, read value by value and as a whole, with the values it was stored with.
void expectHolds(const RecordStore &store, int record, const RecordBuffer &expected)
{
    expectRowHolds(store, store.rowOf(record), expected);
    RecordBuffer read;
    store.readRecord(record, read);
    for (int column = 0; column < store.columnCount(); ++column)
        EXPECT_EQ(valueAt(store, read, column), valueAt(store, expected, column)) << "column " << column;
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

// Every stored row, earlier versions included, keeps what it was stored with through new
// versions, changes written in place (beyond the digits the file keeps, or with the log off)
// and the moves of rows that change their length.
TEST(RecordStore, EarlierVersionsKeepWhatTheyHeld)
{
    RecordStore store(wideLayout());
    std::vector<RecordBuffer> rows; // what each stored row was last stored with
    const auto stored = [&](int record, const RecordBuffer &values) {
        if (store.rowCount() > static_cast<int>(rows.size()))
            rows.push_back(values);
        else
            rows[static_cast<std::size_t>(store.rowOf(record))] = values;
    };
    constexpr int Records = 200;
    for (int seed = 0; seed < Records; ++seed)
        stored(store.insert(valuesOf(store, seed, 0)), valuesOf(store, seed, 0));
    for (int version = 1; version <= 4; ++version) {
        for (int seed = version % 2; seed < Records; seed += 2) {
            RecordBuffer values = valuesOf(store, seed, version);
            store.update(seed, values);
            stored(seed, values);
            // A change beyond the stored digits is written in place.
            store.readRecord(seed, values);
            for (double &number : values.numbers)
                number = number == 0.0 ? number : std::nextafter(number, 0.0);
            store.update(seed, values);
            stored(seed, values);
        }
        if (version == 3)
            store.setLogChanges(false);
    }
    ASSERT_EQ(store.rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < store.rowCount(); ++row)
        expectRowHolds(store, row, rows[static_cast<std::size_t>(row)]);
}

} // namespace
} // namespace vesk
