#include "platform/Error.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/PendingNumbers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace vesk {
namespace {

// A sample-like table: a short text key and two numbers.
class DatasetTest : public ::testing::Test
{
protected:
    DatasetTest()
    {
        table.setDefaultLayout({ColumnDef::text(QStringLiteral("SAMPLENUM"), 15),
                                ColumnDef::number(QStringLiteral("SIO2")),
                                ColumnDef::number(QStringLiteral("TOTAL"))});
        table.open();
        sample = table.fieldByName(QStringLiteral("SAMPLENUM"));
        sio2 = table.fieldByName(QStringLiteral("SIO2"));
        total = table.fieldByName(QStringLiteral("TOTAL"));
    }

    void add(const QString &number, double value)
    {
        table.append();
        sample.setString(number);
        sio2.setDouble(value);
        table.post();
    }

    QStringList numbersInOrder()
    {
        QStringList numbers;
        for (table.first(); !table.eof(); table.next())
            numbers << sample.toString();
        return numbers;
    }

    Dataset table;
    Field sample, sio2, total;
};

TEST_F(DatasetTest, NullReadsAsZeroAndEmptyText)
{
    table.append();
    EXPECT_TRUE(sio2.isNull());
    table.post();
    EXPECT_TRUE(sio2.isNull());
    EXPECT_EQ(sio2.toDouble(), 0.0);
    EXPECT_EQ(sample.toString(), QString());
    EXPECT_FALSE(sample.value().isValid());

    table.edit();
    sio2.setDouble(-3.5); // no table checks values
    table.post();
    EXPECT_EQ(sio2.toDouble(), -3.5);
    table.edit();
    sio2.clear();
    table.post();
    EXPECT_TRUE(sio2.isNull());
}

TEST_F(DatasetTest, OverLongTextIsCutWithoutError)
{
    add(QStringLiteral("ABCDEFGHIJKLMNOPQRS"), 1);
    EXPECT_EQ(sample.toString(), QStringLiteral("ABCDEFGHIJKLMNO"));
    add(QStringLiteral("123456789012345"), 2);
    EXPECT_EQ(sample.toString(), QStringLiteral("123456789012345"));
}

// U+1D4D0 (mathematical bold script A) takes two UTF-16 units.
TEST_F(DatasetTest, ACutNeverSplitsACharacterOfTwoUnits)
{
    const QString pair = QString::fromUtf16(u"\U0001D4D0");
    ASSERT_EQ(pair.size(), 2);
    struct Case { QString typed; QString kept; };
    const Case cases[] = {
        // 16 units whose 15th begins a pair: the whole pair goes.
        {QStringLiteral("ABCDEFGHIJKLMN") + pair, QStringLiteral("ABCDEFGHIJKLMN")},
        {QStringLiteral("ABCDEFGHIJKLMN") + pair + QStringLiteral("XY"), QStringLiteral("ABCDEFGHIJKLMN")},
        // A pair that ends at the 15th unit stays whole.
        {QStringLiteral("ABCDEFGHIJKLM") + pair + QStringLiteral("Z"), QStringLiteral("ABCDEFGHIJKLM") + pair},
        {pair.repeated(8), pair.repeated(7)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        add(c.typed, 1);
        EXPECT_EQ(sample.toString(), c.kept);
    }
}

TEST_F(DatasetTest, NavigationReportsStartAndEnd)
{
    EXPECT_TRUE(table.bof());
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recordCount(), 0);
    add(QStringLiteral("A"), 1);
    add(QStringLiteral("B"), 2);
    add(QStringLiteral("C"), 3);

    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(sample.toString(), QStringLiteral("A"));
    table.next();
    EXPECT_FALSE(table.bof());
    table.last();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(sample.toString(), QStringLiteral("C"));
    table.next(); // past the end: stays on the last record
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(sample.toString(), QStringLiteral("C"));
    table.prior();
    EXPECT_EQ(sample.toString(), QStringLiteral("B"));
    table.first();
    table.prior();
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recordIndex(), 0);
    EXPECT_EQ(numbersInOrder(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(DatasetTest, EditingNeedsEditStateAndCancelDropsThePendingValues)
{
    add(QStringLiteral("A"), 1);
    EXPECT_THROW(sio2.setDouble(5), Error);
    table.edit();
    sio2.setDouble(5);
    EXPECT_EQ(sio2.toDouble(), 5.0); // the pending value is what the field reads
    table.cancel();
    EXPECT_EQ(sio2.toDouble(), 1.0);

    table.append();
    sample.setString(QStringLiteral("dropped"));
    table.cancel();
    EXPECT_EQ(table.recordCount(), 1);

    // Moving posts what is pending.
    table.edit();
    sio2.setDouble(7);
    table.first();
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(sio2.toDouble(), 7.0);
}

TEST_F(DatasetTest, TextIntoANumberFieldIsReadLocaleIndependently)
{
    table.append();
    sio2.setString(QStringLiteral("12.25"));
    EXPECT_EQ(sio2.toDouble(), 12.25);
    sio2.setString(QString());
    EXPECT_TRUE(sio2.isNull());
    EXPECT_THROW(sio2.setString(QStringLiteral("12,25")), Error);
    table.cancel();
}

// A move finishes a pending record: a new one that nothing was written to is dropped, any
// other is stored. Only an explicit post stores an untouched new record.
TEST_F(DatasetTest, AMoveDropsANewRecordThatNothingWasWrittenTo)
{
    add(QStringLiteral("A1"), 1);
    table.append();
    table.first();
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(table.recordCount(), 1);

    table.append();
    sio2.clear(); // writing a null is writing
    table.first();
    EXPECT_EQ(table.recordCount(), 2);

    table.append();
    sio2.setDouble(4.5); // so is writing a number alone
    table.first();
    EXPECT_EQ(table.recordCount(), 3);

    table.edit();
    table.checkBrowseMode(); // an edit that changed nothing stays stored
    EXPECT_EQ(table.recordCount(), 3);

    table.append();
    table.post();
    EXPECT_EQ(table.recordCount(), 4);
}

TEST_F(DatasetTest, DeletingFromTheLastRecordEmptiesTheTableUntilItReportsItsStart)
{
    for (int i = 0; i < 4; ++i)
        add(QString::number(i), i);
    table.moveTo(1);
    table.deleteRecord(); // the next record becomes current
    EXPECT_EQ(sample.toString(), QStringLiteral("2"));

    // The emptying loop of the main window.
    table.last();
    do {
        table.deleteRecord();
        table.next();
    } while (!table.bof());
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_THROW(table.deleteRecord(), Error);
}

TEST_F(DatasetTest, APostThatChangesNothingLogsNothing)
{
    add(QStringLiteral("A"), 1);
    const int logged = table.changeCount();
    table.edit();
    sio2.setDouble(1);
    table.post();
    EXPECT_EQ(table.changeCount(), logged);
    table.edit();
    total.setDouble(1);
    table.post();
    EXPECT_EQ(table.changeCount(), logged + 1);
}

// An edit that writes some fields leaves the others as stored, whether its values fit the
// stored row in place or the row is written anew (a longer text, a number that becomes zero).
TEST_F(DatasetTest, AnEditChangesOnlyWhatItWrites)
{
    struct Case
    {
        const char *name;
        void (*write)(const Field &sample, const Field &sio2, const Field &total);
        QString sample;
        double sio2;
        bool totalNull;
        double total;
        int logged; // changes logged by the post
    };
    const Case cases[] = {
        {"a total", [](const Field &, const Field &, const Field &t) { t.setDouble(99.5); },
         QStringLiteral("A"), 50.5, false, 99.5, 1},
        {"a longer text", [](const Field &n, const Field &, const Field &) { n.setString(QStringLiteral("A-1234")); },
         QStringLiteral("A-1234"), 50.5, true, 0.0, 1},
        {"a number made zero", [](const Field &, const Field &v, const Field &) { v.setDouble(0.0); },
         QStringLiteral("A"), 0.0, true, 0.0, 1},
        {"a value and then the old one back",
         [](const Field &, const Field &v, const Field &) { v.setDouble(7); v.setDouble(50.5); },
         QStringLiteral("A"), 50.5, true, 0.0, 0},
        {"a null over a null", [](const Field &, const Field &, const Field &t) { t.clear(); },
         QStringLiteral("A"), 50.5, true, 0.0, 0},
    };
    // Read while pending, the edit takes the record's stored values in; unread, it never does.
    const auto check = [this](const Case &c, bool readWhilePending) {
        SCOPED_TRACE(std::string(c.name) + (readWhilePending ? ", read while pending" : ""));
        Dataset fresh;
        fresh.setDefaultLayout(table.layout());
        fresh.open();
        const Field n = fresh.fieldByName(QStringLiteral("SAMPLENUM"));
        const Field v = fresh.fieldByName(QStringLiteral("SIO2"));
        const Field t = fresh.fieldByName(QStringLiteral("TOTAL"));
        fresh.append();
        n.setString(QStringLiteral("A"));
        v.setDouble(50.5);
        fresh.post();
        const int logged = fresh.changeCount();

        fresh.edit();
        c.write(n, v, t);
        if (readWhilePending) {
            // Written fields read their new values, the others their stored ones.
            EXPECT_EQ(n.toString(), c.sample);
            EXPECT_EQ(v.toDouble(), c.sio2);
            EXPECT_EQ(t.isNull(), c.totalNull);
        }
        fresh.post();
        EXPECT_EQ(n.toString(), c.sample);
        EXPECT_EQ(v.toDouble(), c.sio2);
        EXPECT_EQ(t.isNull(), c.totalNull);
        EXPECT_EQ(t.toDouble(), c.total);
        EXPECT_EQ(fresh.changeCount(), logged + c.logged);
    };
    for (const Case &c : cases) {
        check(c, false);
        check(c, true);
    }
}

// A record edited through one cursor and changed through another: the edit holds the values
// it began with, and its post writes them back.
TEST_F(DatasetTest, AnEditHoldsTheRecordAsItBegan)
{
    add(QStringLiteral("A"), 50.5);
    Dataset other;
    other.cloneCursor(table);
    table.edit();
    total.setDouble(99.5);
    other.edit();
    other.fieldByName(QStringLiteral("SIO2")).setDouble(7);
    other.post();
    EXPECT_EQ(sio2.toDouble(), 50.5);
    table.post();
    EXPECT_EQ(other.fieldByName(QStringLiteral("SIO2")).toDouble(), 50.5);
    EXPECT_EQ(other.fieldByName(QStringLiteral("TOTAL")).toDouble(), 99.5);
}

TEST_F(DatasetTest, ViewsHearOfChangesThroughTheDataSource)
{
    DataSource source(&table);
    QSignalSpy data(&source, &DataSource::dataChanged);
    QSignalSpy current(&source, &DataSource::currentChanged);
    QSignalSpy state(&source, &DataSource::stateChanged);
    QSignalSpy field(&source, &DataSource::fieldChanged);

    add(QStringLiteral("A"), 1);
    EXPECT_GE(data.count(), 1);
    EXPECT_EQ(state.count(), 2); // into insert, back to browse
    EXPECT_EQ(field.count(), 2);
    add(QStringLiteral("B"), 2);
    current.clear();
    table.first();
    EXPECT_EQ(current.count(), 1);

    // A bulk change is told once, at its end.
    data.clear();
    table.disableControls();
    for (int i = 0; i < 10; ++i)
        add(QStringLiteral("X"), i);
    EXPECT_EQ(data.count(), 0);
    table.enableControls();
    EXPECT_EQ(data.count(), 1);
}

// The writer for many numbers at once stores what setDouble would, and leaves every case it
// does not serve to the field's own way: its conversions, its errors and its signals.
TEST_F(DatasetTest, PendingNumbersWriteAsSetDoubleWould)
{
    EXPECT_THROW(PendingNumbers(table).set(sio2, 1), Error); // not in edit or insert state

    table.append();
    {
        const PendingNumbers record(table);
        record.set(sio2, -0.0);
        record.set(total, 12.5);
        record.set(sample, 2.5); // a text field takes the number as its text
    }
    EXPECT_TRUE(table.isModified());
    table.first(); // the written record is stored, not dropped as untouched
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_TRUE(std::signbit(sio2.toDouble()));
    EXPECT_FALSE(sio2.isNull());
    EXPECT_EQ(total.toDouble(), 12.5);
    EXPECT_EQ(sample.toString(), QStringLiteral("2.5"));

    DataSource source(&table);
    QSignalSpy field(&source, &DataSource::fieldChanged);
    table.edit();
    PendingNumbers(table).set(total, 7);
    EXPECT_EQ(field.count(), 1); // someone listens to each value
    table.post();
    EXPECT_EQ(total.toDouble(), 7.0);
}

// A list of places looked up once writes as set() would; a list with a text field, and one
// looked up before the table took another layout, take each field's own way.
TEST_F(DatasetTest, NumberPlacesWriteAsSetDoubleWould)
{
    const auto values = [](std::size_t i) { return i == 0 ? 2.5 : -0.0; };
    const NumberPlaces numbers(table, {total, sio2});
    const NumberPlaces withText(table, {sample, total});
    table.append();
    PendingNumbers(table).setEach(numbers, values);
    table.post();
    EXPECT_EQ(total.toDouble(), 2.5);
    EXPECT_TRUE(std::signbit(sio2.toDouble()));
    EXPECT_FALSE(sio2.isNull());
    table.append();
    PendingNumbers(table).setEach(withText, values);
    table.post();
    EXPECT_EQ(sample.toString(), QStringLiteral("2.5"));
    EXPECT_TRUE(std::signbit(total.toDouble()));

    // Field 1 (SIO2 here) is a text column there.
    Dataset other;
    other.setDefaultLayout({ColumnDef::number(QStringLiteral("SIO2")), ColumnDef::text(QStringLiteral("SAMPLENUM"), 15),
                            ColumnDef::number(QStringLiteral("TOTAL"))});
    other.open();
    table.cloneCursor(other);
    table.append();
    PendingNumbers(table).setEach(NumberPlaces(table, {}), values); // nothing to write
    PendingNumbers(table).setEach(numbers, [](std::size_t i) { return i == 0 ? 2.5 : 1.25; });
    table.post();
    EXPECT_EQ(other.fieldByName(QStringLiteral("SAMPLENUM")).toString(), QStringLiteral("1.25"));
    EXPECT_EQ(other.fieldByName(QStringLiteral("TOTAL")).toDouble(), 2.5);
    EXPECT_TRUE(other.fieldByName(QStringLiteral("SIO2")).isNull());
}

TEST_F(DatasetTest, NumberPlacesReadAsToDoubleWould)
{
    const NumberPlaces numbers(table, {total, sio2});
    const auto read = [&numbers] {
        std::array<double, 2> values{-1.0, -1.0};
        numbers.readCurrent(values.data());
        return values;
    };
    const auto fieldByField = [this] { return std::array<double, 2>{total.toDouble(), sio2.toDouble()}; };
    add(QStringLiteral("A"), -0.0); // TOTAL stays null
    EXPECT_EQ(read(), fieldByField());
    EXPECT_TRUE(std::signbit(read()[1]));
    table.edit();
    total.setDouble(7.25);
    EXPECT_EQ(read(), (std::array<double, 2>{7.25, -0.0})) << "the pending record";
    table.post();
    EXPECT_EQ(read(), (std::array<double, 2>{7.25, -0.0}));
    table.append();
    EXPECT_EQ(read(), (std::array<double, 2>{0.0, 0.0})) << "a new record";
    table.cancel();

    // Another layout: the places no longer serve, and each field reads as it now stands.
    Dataset other;
    other.setDefaultLayout({ColumnDef::text(QStringLiteral("SIO2"), 15), ColumnDef::number(QStringLiteral("TOTAL")),
                            ColumnDef::text(QStringLiteral("SAMPLENUM"), 15)});
    other.open();
    other.append();
    other.fieldByName(QStringLiteral("TOTAL")).setDouble(3.0);
    other.fieldByName(QStringLiteral("SAMPLENUM")).setString(QStringLiteral("4.5"));
    other.post();
    table.cloneCursor(other);
    EXPECT_EQ(read(), fieldByField());
    EXPECT_EQ(read(), (std::array<double, 2>{4.5, 3.0}));
}

TEST_F(DatasetTest, GridsReadAnyRowWithoutMovingTheCursor)
{
    add(QStringLiteral("A"), 1.5);
    add(QStringLiteral("B"), 2.5);
    table.first();
    EXPECT_EQ(table.stringAt(1, sample.index()), QStringLiteral("B"));
    EXPECT_EQ(table.doubleAt(1, sio2.index()), 2.5);
    EXPECT_TRUE(table.isNullAt(1, total.index()));
    EXPECT_EQ(sample.toString(), QStringLiteral("A"));
}

TEST(DatasetFields, DeclaredFieldsHideUndeclaredColumnsAndKeepTheirFormat)
{
    Dataset table;
    table.setDefaultLayout({ColumnDef::text(QStringLiteral("NORMTYPE"), 7),
                            ColumnDef::text(QStringLiteral("GROUPNAME"), 20),
                            ColumnDef::number(QStringLiteral("QZ"))});
    const Field normType = table.addField(ColumnDef::text(QStringLiteral("NORMTYPE"), 7));
    Field qz = table.addField(ColumnDef::number(QStringLiteral("QZ")));
    qz.setDisplayFormat(QStringLiteral("##0.00"));
    table.open();
    EXPECT_EQ(table.fieldCount(), 2);
    EXPECT_FALSE(table.findField(QStringLiteral("GROUPNAME")).isValid());
    EXPECT_THROW(table.fieldByName(QStringLiteral("GROUPNAME")), Error);
    EXPECT_EQ(table.layout().size(), 3u);

    table.append();
    normType.setString(QStringLiteral("Meso-px"));
    qz.setDouble(3.14159);
    table.post();
    EXPECT_EQ(normType.toString(), QStringLiteral("Meso-px"));
    EXPECT_EQ(qz.displayText(), QLocale().toString(3.14, 'f', 2));
    EXPECT_EQ(qz.toDouble(), 3.14159); // display only
}

} // namespace
} // namespace vesk
