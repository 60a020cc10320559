// Drives a record store through long seeded random sequences of inserts, updates, removals
// and switches of the change log, and compares it with a plain model of what it must hold:
// every stored row with its values and change flags, the change log, and the natural order of
// the records. At the end the store goes through a data-packet file and must come back the
// same, and write the same bytes again.
#include "platform/dataset/DataPacketReader.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/DataPacketWriter.h"
#include "platform/dataset/RecordStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

namespace vesk {
namespace {

// One value as the model keeps it; a null holds 0.0 or the empty text, as a table writes it.
struct Value
{
    bool null = true;
    double number = 0.0;
    QString text;
};
using Values = std::vector<Value>;

struct ModelRow
{
    Values values;
    std::uint8_t state = 0;
};

// What a store must hold after the same changes, by the rules its interface states: a
// logged insert adds a row flagged inserted; a logged update that the file would see adds a
// new version (the earlier one flagged original) and keeps the record's place; an update
// whose numbers differ only beyond the digits the file keeps, or any update while nothing is
// logged, rewrites the record's row; a removal flags its row deleted; an update that changes
// no value (numbers compared as numbers) does nothing.
class StoreModel
{
public:
    explicit StoreModel(const Layout &layout)
        : m_layout(layout)
    {
    }

    std::vector<ModelRow> rows;
    std::vector<ChangeLogEntry> log;
    std::vector<int> rowOf; // per record id; -1 once removed
    std::vector<int> order; // live ids in natural order
    bool logging = true;

    bool isNumber(int column) const
    {
        return m_layout[static_cast<std::size_t>(column)].type == FieldType::Float;
    }
    const Values &current(int record) const
    {
        return rows[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(record)])].values;
    }

    int insert(const Values &values)
    {
        const int row = static_cast<int>(rows.size());
        rows.push_back({values, static_cast<std::uint8_t>(logging ? RowInserted : 0)});
        if (logging)
            log.push_back({row + 1, 0, ChangeLogEntry::Insertion});
        rowOf.push_back(row);
        order.push_back(static_cast<int>(rowOf.size()) - 1);
        return order.back();
    }

    bool update(int record, const Values &values)
    {
        const int row = rowOf[static_cast<std::size_t>(record)];
        const Values &was = rows[static_cast<std::size_t>(row)].values;
        bool changed = false;
        bool fileSeesIt = false;
        for (int column = 0; column < static_cast<int>(values.size()); ++column) {
            const Value &a = was[static_cast<std::size_t>(column)];
            const Value &b = values[static_cast<std::size_t>(column)];
            bool differs = a.null != b.null;
            if (!differs && !a.null)
                differs = isNumber(column) ? a.number != b.number : a.text != b.text;
            if (!differs)
                continue;
            changed = true;
            if (a.null || b.null || !isNumber(column) || !DataPacketText::sameStoredNumber(a.number, b.number))
                fileSeesIt = true;
        }
        if (!changed)
            return false;
        if (!logging || !fileSeesIt) {
            rows[static_cast<std::size_t>(row)].values = values;
            return true;
        }
        ModelRow &earlier = rows[static_cast<std::size_t>(row)];
        earlier.state |= RowOriginal;
        const auto state = static_cast<std::uint8_t>((earlier.state & RowInserted) | RowModified);
        const int newRow = static_cast<int>(rows.size());
        rows.push_back({values, state});
        rowOf[static_cast<std::size_t>(record)] = newRow;
        log.push_back({newRow + 1, row + 1, ChangeLogEntry::Modification});
        return true;
    }

    // The store as its file brings it back: numbers as the file keeps them, the records
    // numbered afresh in their natural order.
    void readBack()
    {
        for (ModelRow &row : rows) {
            for (int column = 0; column < static_cast<int>(row.values.size()); ++column) {
                Value &v = row.values[static_cast<std::size_t>(column)];
                if (isNumber(column) && !v.null)
                    v.number = *DataPacketText::parseNumber(DataPacketText::formatNumber(v.number));
            }
        }
        std::vector<int> rowOfLive;
        for (const int record : order)
            rowOfLive.push_back(rowOf[static_cast<std::size_t>(record)]);
        rowOf = std::move(rowOfLive);
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
    }

    void remove(int record)
    {
        if (record < 0 || record >= static_cast<int>(rowOf.size()) || rowOf[static_cast<std::size_t>(record)] < 0)
            return;
        const int row = rowOf[static_cast<std::size_t>(record)];
        rows[static_cast<std::size_t>(row)].state |= RowDeleted;
        if (logging)
            log.push_back({row + 1, 0, ChangeLogEntry::Deletion});
        rowOf[static_cast<std::size_t>(record)] = -1;
        std::erase(order, record);
        // A table without history that has been emptied gives its rows back.
        if (!logging && order.empty() && log.empty())
            rows.clear();
    }

private:
    Layout m_layout;
};

// Texts columns of several widths among 140 numbers, so that the flags of a row take three
// words and texts meet word boundaries.
Layout wideLayout()
{
    Layout layout{ColumnDef::text(QStringLiteral("T0"), 7)};
    for (int i = 0; i < 140; ++i) {
        layout.push_back(ColumnDef::number(QStringLiteral("N%1").arg(i)));
        if (i == 10)
            layout.push_back(ColumnDef::text(QStringLiteral("T1"), 1));
        if (i == 63)
            layout.push_back(ColumnDef::text(QStringLiteral("T2"), 40));
        if (i == 64)
            layout.push_back(ColumnDef::text(QStringLiteral("T3"), 2));
        if (i == 100)
            layout.push_back(ColumnDef::text(QStringLiteral("T4"), 64));
    }
    layout.push_back(ColumnDef::text(QStringLiteral("T5"), 16));
    return layout;
}

Layout numbersLayout()
{
    Layout layout;
    for (int i = 0; i < 65; ++i)
        layout.push_back(ColumnDef::number(QStringLiteral("N%1").arg(i)));
    return layout;
}

Layout textsLayout()
{
    return {ColumnDef::text(QStringLiteral("A"), 1), ColumnDef::text(QStringLiteral("B"), 3),
            ColumnDef::text(QStringLiteral("C"), 30), ColumnDef::text(QStringLiteral("D"), 200)};
}

class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }

    double finiteNumber()
    {
        switch (below(10)) {
        case 0: return 0.0;
        case 1: return -0.0;
        case 2: return chance(50) ? std::numeric_limits<double>::denorm_min() : -std::numeric_limits<double>::denorm_min();
        case 3: { // any denormal
            const std::uint64_t mantissa = (m_random() & ((std::uint64_t{1} << 52) - 1)) | 1U;
            return std::bit_cast<double>(mantissa | (chance(50) ? std::uint64_t{1} << 63 : 0));
        }
        case 4: { // the largest ones
            const double large[] = {1e308, std::numeric_limits<double>::max(),
                                    std::nextafter(std::numeric_limits<double>::max(), 0.0)};
            return (chance(50) ? 1 : -1) * large[below(3)];
        }
        case 5: return 0.1 + 0.2;
        case 6: return static_cast<double>(below(2000) - 1000);
        default: { // any finite number, all 17 digits used
            double x = 0.0;
            do {
                x = std::bit_cast<double>(static_cast<std::uint64_t>(m_random()));
            } while (!std::isfinite(x));
            return x;
        }
        }
    }

    QString text(int width)
    {
        static const char16_t units[] = {u'a', u'Z', u'7', u' ', u'<', u'&', u'"', u'\'', u'\\', u'\t',
                                         u'\n', u'\r', u'\u00e9', u'\u4e2d', u'>', u'.'};
        const int length = chance(30) ? width : below(width + 1);
        QString text;
        while (text.size() < length + 1) {
            if (chance(15))
                text += QString::fromUtf16(u"\U0001F600");
            else
                text += QChar(units[below(static_cast<int>(std::size(units)))]);
        }
        return cutToColumnSize(text, length);
    }

    Value value(const ColumnDef &column)
    {
        Value v;
        if (chance(12))
            return v;
        v.null = false;
        if (column.type == FieldType::Float) {
            // Many zeros: rows of very different lengths.
            v.number = chance(40) ? 0.0 : finiteNumber();
        } else {
            v.text = chance(20) ? QString() : text(column.size);
        }
        return v;
    }

    Values values(const Layout &layout)
    {
        Values values;
        for (const ColumnDef &column : layout)
            values.push_back(value(column));
        return values;
    }

private:
    std::mt19937_64 m_random;
};

RecordBuffer bufferOf(const RecordStore &store, const Values &values)
{
    RecordBuffer buffer;
    store.clearBuffer(buffer);
    for (int column = 0; column < store.columnCount(); ++column) {
        const Value &v = values[static_cast<std::size_t>(column)];
        const auto slot = static_cast<std::size_t>(store.slotOf(column));
        buffer.nulls[static_cast<std::size_t>(column)] = v.null ? 1 : 0;
        if (store.layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
            buffer.numbers[slot] = v.number;
        else
            buffer.texts[slot] = v.text;
    }
    return buffer;
}

// The buffer of an edit that wrote only some columns: most of those in which `values` keep the
// record's current value exactly are left unread.
RecordBuffer editBufferOf(const RecordStore &store, const Values &values, const Values &current,
                          Generator &random)
{
    RecordBuffer buffer = bufferOf(store, values);
    for (int column = 0; column < store.columnCount(); ++column) {
        const Value &now = values[static_cast<std::size_t>(column)];
        const Value &was = current[static_cast<std::size_t>(column)];
        const bool kept = now.null == was.null
                          && (now.null
                              || (store.layout()[static_cast<std::size_t>(column)].type == FieldType::Float
                                      ? std::bit_cast<std::uint64_t>(now.number) == std::bit_cast<std::uint64_t>(was.number)
                                      : now.text == was.text));
        if (kept && random.chance(80))
            buffer.nulls[static_cast<std::size_t>(column)] = RecordBuffer::Unread;
    }
    return buffer;
}

QString describe(const Value &v, bool number)
{
    if (v.null)
        return QStringLiteral("null");
    if (number)
        return QStringLiteral("%1 (%2)").arg(v.number, 0, 'g', 17).arg(std::bit_cast<std::uint64_t>(v.number), 16, 16, QLatin1Char('0'));
    return QLatin1Char('"') + v.text + QLatin1Char('"');
}

// A read null is 0.0 or the empty text.
bool sameValue(const Value &stored, const Value &expected, bool number, bool throughFile)
{
    if (stored.null != expected.null)
        return false;
    if (!number)
        return stored.text == expected.text;
    if (throughFile)
        return DataPacketText::sameStoredNumber(stored.number, expected.number);
    return std::bit_cast<std::uint64_t>(stored.number) == std::bit_cast<std::uint64_t>(expected.number);
}

Value storedValue(const RecordStore &store, int row, int column)
{
    Value v;
    v.null = store.rowIsNull(row, column);
    if (store.layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
        v.number = store.rowNumber(row, column);
    else
        v.text = store.rowText(row, column).toString();
    return v;
}

// The first way in which the store's rows differ from the model's, or an empty text.
QString rowDifference(const RecordStore &store, const StoreModel &model, int row, bool throughFile)
{
    const ModelRow &expected = model.rows[static_cast<std::size_t>(row)];
    if (store.rowState(row) != expected.state)
        return QStringLiteral("row %1: state %2, expected %3").arg(row).arg(store.rowState(row)).arg(expected.state);
    for (int column = 0; column < store.columnCount(); ++column) {
        const bool number = model.isNumber(column);
        const Value stored = storedValue(store, row, column);
        const Value &want = expected.values[static_cast<std::size_t>(column)];
        if (!sameValue(stored, want, number, throughFile)) {
            return QStringLiteral("row %1 column %2: %3, expected %4")
                .arg(row)
                .arg(column)
                .arg(describe(stored, number), describe(want, number));
        }
    }
    return {};
}

QString recordDifference(const RecordStore &store, const StoreModel &model, int record, RecordBuffer &read)
{
    store.readRecord(record, read);
    const Values &expected = model.current(record);
    for (int column = 0; column < store.columnCount(); ++column) {
        const bool number = model.isNumber(column);
        const auto slot = static_cast<std::size_t>(store.slotOf(column));
        Value got;
        got.null = read.nulls[static_cast<std::size_t>(column)] != 0;
        if (number)
            got.number = read.numbers[slot];
        else
            got.text = read.texts[slot];
        if (!sameValue(got, expected[static_cast<std::size_t>(column)], number, false))
            return QStringLiteral("record %1 read column %2: %3, expected %4")
                .arg(record)
                .arg(column)
                .arg(describe(got, number), describe(expected[static_cast<std::size_t>(column)], number));
    }
    return {};
}

QString logDifference(const std::vector<ChangeLogEntry> &log, const std::vector<ChangeLogEntry> &expected)
{
    if (log.size() != expected.size())
        return QStringLiteral("change log has %1 entries, expected %2").arg(log.size()).arg(expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].producedRow != expected[i].producedRow || log[i].replacedRow != expected[i].replacedRow
            || log[i].kind != expected[i].kind)
            return QStringLiteral("change log entry %1: %2 %3 %4, expected %5 %6 %7")
                .arg(i)
                .arg(log[i].producedRow)
                .arg(log[i].replacedRow)
                .arg(log[i].kind)
                .arg(expected[i].producedRow)
                .arg(expected[i].replacedRow)
                .arg(expected[i].kind);
    }
    return {};
}

// The first way in which the store differs from the model: its rows, its change log, its
// natural order and where each record stands. A store read back from a file numbers its
// records afresh, so there only the rows of the records in order count, and its numbers are
// those the file keeps.
QString difference(const RecordStore &store, const StoreModel &model, bool throughFile)
{
    if (store.rowCount() != static_cast<int>(model.rows.size()))
        return QStringLiteral("%1 rows, expected %2").arg(store.rowCount()).arg(model.rows.size());
    for (int row = 0; row < store.rowCount(); ++row) {
        if (QString d = rowDifference(store, model, row, throughFile); !d.isEmpty())
            return d;
    }
    if (QString d = logDifference(store.changeLog(), model.log); !d.isEmpty())
        return d;
    if (store.recordCount() != static_cast<int>(model.order.size()))
        return QStringLiteral("%1 records, expected %2").arg(store.recordCount()).arg(model.order.size());
    const std::vector<int> &order = store.order();
    if (order.size() != model.order.size())
        return QStringLiteral("order lists %1 records, expected %2").arg(order.size()).arg(model.order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = store.rowOf(order[i]);
        const int expected = model.rowOf[static_cast<std::size_t>(model.order[i])];
        if ((!throughFile && order[i] != model.order[i]) || row != expected)
            return QStringLiteral("record %1 in order: %2 at row %3, expected %4 at row %5")
                .arg(i)
                .arg(order[i])
                .arg(row)
                .arg(model.order[i])
                .arg(expected);
    }
    if (throughFile)
        return {};
    if (store.idCount() != static_cast<int>(model.rowOf.size()))
        return QStringLiteral("%1 ids, expected %2").arg(store.idCount()).arg(model.rowOf.size());
    for (int record = 0; record < store.idCount(); ++record) {
        if (store.rowOf(record) != model.rowOf[static_cast<std::size_t>(record)])
            return QStringLiteral("record %1 at row %2, expected %3")
                .arg(record)
                .arg(store.rowOf(record))
                .arg(model.rowOf[static_cast<std::size_t>(record)]);
    }
    return {};
}

// A changed copy of a record's values, of one of the kinds of edit that take different ways
// through the store.
Values editedValues(Generator &random, const Layout &layout, const Values &was)
{
    Values values = was;
    const auto column = [&] { return static_cast<std::size_t>(random.below(static_cast<int>(layout.size()))); };
    switch (random.below(6)) {
    case 0: // all new: the row changes its length
        return random.values(layout);
    case 1: // a few values
    case 2:
        for (int n = 1 + random.below(3); n > 0; --n) {
            const std::size_t c = column();
            values[c] = random.value(layout[c]);
        }
        return values;
    case 3: // beyond the digits the file keeps, and zeros that change their sign
    case 4:
        for (std::size_t c = 0; c < layout.size(); ++c) {
            Value &v = values[c];
            if (v.null || layout[c].type != FieldType::Float || !random.chance(30))
                continue;
            if (v.number == 0.0) {
                v.number = -v.number;
                continue;
            }
            const double next = std::nextafter(v.number, random.chance(50) ? 1e308 : -1e308);
            if (DataPacketText::sameStoredNumber(next, v.number))
                v.number = next;
        }
        if (random.chance(30)) { // and a value the file does see
            const std::size_t c = column();
            values[c] = random.value(layout[c]);
        }
        return values;
    default: // nothing at all
        return values;
    }
}

struct Case
{
    const char *name;
    Layout (*layout)();
    unsigned seed;
    bool logged; // at the start
    int steps;
};

void drive(RecordStore &store, StoreModel &model, Generator &random, int steps)
{
    const Layout &layout = store.layout();
    RecordBuffer read;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(QStringLiteral("step %1").arg(step).toStdString());
        const int live = static_cast<int>(model.order.size());
        const int pick = random.below(100);
        if (pick < 25 || live == 0) {
            const Values values = random.values(layout);
            const int record = store.insert(bufferOf(store, values));
            ASSERT_EQ(record, model.insert(values));
            ASSERT_EQ(recordDifference(store, model, record, read), QString());
        } else if (pick < 80) {
            const int record = model.order[static_cast<std::size_t>(random.below(live))];
            const Values values = editedValues(random, layout, model.current(record));
            const int earlierRows = store.rowCount();
            const RecordBuffer buffer = random.chance(50) ? editBufferOf(store, values, model.current(record), random)
                                                          : bufferOf(store, values);
            ASSERT_EQ(store.update(record, buffer), model.update(record, values));
            ASSERT_EQ(recordDifference(store, model, record, read), QString());
            ASSERT_EQ(store.rowCount(), static_cast<int>(model.rows.size()));
            if (store.rowCount() > earlierRows) { // the earlier version of a new one
                ASSERT_EQ(rowDifference(store, model, model.log.back().replacedRow - 1, false), QString());
            }
        } else if (pick < 96) {
            // Now and then a removal of a record already gone, which does nothing.
            const int record = random.chance(5) ? random.below(static_cast<int>(model.rowOf.size()))
                                                 : model.order[static_cast<std::size_t>(random.below(live))];
            store.remove(record);
            model.remove(record);
        } else if (pick < 99) {
            model.logging = !model.logging;
            store.setLogChanges(model.logging);
        } else {
            // Emptying the table: without a log it gives its rows back.
            for (const int record : std::vector<int>(model.order)) {
                store.remove(record);
                model.remove(record);
            }
        }
        if (step % 256 == 0 || step == steps - 1) {
            ASSERT_EQ(difference(store, model, false), QString());
        }
    }
}

// The store written to a file and read back, which must hold what the model holds and write
// the same bytes again.
std::shared_ptr<RecordStore> throughFile(const RecordStore &store, const StoreModel &model)
{
    const std::string written = DataPacketWriter::toPacket(store);
    auto loaded = DataPacketReader::parse(QByteArray(written.data(), static_cast<qsizetype>(written.size())));
    EXPECT_EQ(difference(*loaded, model, true), QString());
    EXPECT_EQ(DataPacketWriter::toPacket(*loaded), written);
    return loaded;
}

void runCase(const Case &c)
{
    RecordStore store(c.layout());
    StoreModel model(store.layout());
    store.setLogChanges(c.logged);
    model.logging = c.logged;
    Generator random(c.seed);
    drive(store, model, random, c.steps);
    if (::testing::Test::HasFailure())
        return;
    // A loaded table is edited further, with its log, and saved again.
    const std::shared_ptr<RecordStore> loaded = throughFile(store, model);
    if (::testing::Test::HasFailure())
        return;
    model.readBack();
    loaded->setLogChanges(true);
    model.logging = true;
    ASSERT_EQ(difference(*loaded, model, false), QString());
    drive(*loaded, model, random, c.steps / 6);
    if (!::testing::Test::HasFailure())
        throughFile(*loaded, model);
}

// Every stored row, earlier versions included, the change log and the natural order follow
// the model through thousands of random changes, come back through a file, and go on
// following it through changes to the table read back.
TEST(RecordStoreModel, RandomChangesKeepEveryRowAndTheLog)
{
    const Case cases[] = {
        {"wide, logged", wideLayout, 1, true, 3000},
        {"wide, logged", wideLayout, 2, true, 3000},
        {"wide, not logged", wideLayout, 3, false, 3000},
        {"wide, logged", wideLayout, 4, true, 3000},
        {"numbers only", numbersLayout, 5, true, 3000},
        {"texts only", textsLayout, 6, false, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, seed %2").arg(QLatin1String(c.name)).arg(c.seed).toStdString());
        runCase(c);
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace vesk
