#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vesk {
namespace {

const QString Key = QStringLiteral("SAMPLENUM");

Layout keyedLayout()
{
    return {ColumnDef::text(Key, 15), ColumnDef::number(QStringLiteral("V"))};
}

// A master table of samples with a detail on SAMPLENUM, as the cation table hangs on the
// sample table.
class DatasetLinkTest : public ::testing::Test
{
protected:
    DatasetLinkTest()
        : source(&master)
    {
        master.setDefaultLayout(keyedLayout());
        master.open();
        detail.setDefaultLayout(keyedLayout());
        detail.setIndexFieldNames(Key);
        detail.setMasterSource(&source);
        detail.setMasterFields(Key);
        detail.open();
    }

    static void add(Dataset &table, const QString &key, double value)
    {
        table.append();
        table.fieldByName(QStringLiteral("V")).setDouble(value);
        if (!key.isNull())
            table.fieldByName(Key).setString(key);
        table.post();
    }

    // Three samples, the master standing on the first.
    void addSamplesS1ToS3()
    {
        add(master, QStringLiteral("S1"), 0);
        add(master, QStringLiteral("S2"), 0);
        add(master, QStringLiteral("S3"), 0);
        master.first();
    }

    static QList<double> values(Dataset &table)
    {
        QList<double> list;
        for (table.first(); !table.eof(); table.next())
            list << table.fieldByName(QStringLiteral("V")).toDouble();
        return list;
    }

    bool locate(const QString &key)
    {
        for (master.first(); !master.eof(); master.next()) {
            if (master.fieldByName(Key).toString() == key)
                return true;
        }
        return false;
    }

    Dataset master;
    DataSource source;
    Dataset detail;
};

TEST_F(DatasetLinkTest, TheDetailShowsTheCurrentMastersRecordsAndFollowsAtOnce)
{
    add(master, QStringLiteral("S1"), 0);
    add(master, QStringLiteral("S2"), 0);
    master.first();
    add(detail, QString(), 1); // takes S1 from the master
    add(detail, QString(), 2);
    master.next();
    EXPECT_TRUE(detail.bof());
    EXPECT_TRUE(detail.eof()); // asked first, before anything else reads the detail
    EXPECT_EQ(detail.recordCount(), 0);
    add(detail, QString(), 3);
    EXPECT_EQ(detail.fieldByName(Key).toString(), QStringLiteral("S2"));

    master.first();
    EXPECT_FALSE(detail.eof());
    EXPECT_EQ(detail.fieldByName(QStringLiteral("V")).toDouble(), 1.0);
    EXPECT_EQ(values(detail), (QList<double>{1, 2}));
    master.last();
    EXPECT_EQ(values(detail), (QList<double>{3}));
}

TEST_F(DatasetLinkTest, AnAppendedDetailRecordHasTheMastersKeyBeforeAnyFieldIsSet)
{
    add(master, QStringLiteral("S1"), 0);
    detail.append();
    EXPECT_EQ(detail.fieldByName(Key).toString(), QStringLiteral("S1"));
    detail.cancel();
}

TEST_F(DatasetLinkTest, ClearingTheMasterShowsAllRecordsAndSettingItAgainFilters)
{
    add(master, QStringLiteral("S1"), 0);
    add(master, QStringLiteral("S2"), 0);
    master.first();
    add(detail, QString(), 1);
    master.next();
    add(detail, QString(), 2);

    detail.setMasterSource(nullptr);
    detail.setMasterFields(QString());
    EXPECT_EQ(detail.recordCount(), 2);
    // The emptying loop works on the unfiltered table.
    detail.last();
    do {
        detail.deleteRecord();
        detail.next();
    } while (!detail.bof());
    add(detail, QStringLiteral("S2"), 9);

    detail.setMasterSource(&source);
    detail.setMasterFields(Key);
    EXPECT_EQ(values(detail), (QList<double>{9})); // the master still stands on S2
    master.first();
    EXPECT_EQ(detail.recordCount(), 0);
}

TEST_F(DatasetLinkTest, HeldDetailsFollowWhereTheMasterStandsWhenTheLastHoldEnds)
{
    addSamplesS1ToS3();
    add(detail, QString(), 1);
    master.last();
    add(detail, QString(), 3);
    master.first();
    EXPECT_EQ(values(detail), (QList<double>{1}));
    QSignalSpy data(&detail, &Dataset::dataChanged);

    master.holdDetails();
    master.holdDetails();
    master.next();
    master.deleteRecord(); // S2 goes: the master stands on S3
    master.releaseDetails();
    EXPECT_EQ(data.count(), 0) << "still held";
    master.releaseDetails();
    EXPECT_EQ(data.count(), 1) << "told once";
    EXPECT_EQ(values(detail), (QList<double>{3}));

    // A hold in which the master did not move leaves the detail where it was.
    master.holdDetails();
    master.releaseDetails();
    master.releaseDetails(); // one release too many changes nothing
    EXPECT_EQ(data.count(), 1);
    master.first();
    EXPECT_EQ(values(detail), (QList<double>{1}));
}

TEST_F(DatasetLinkTest, ADetailHoldingItsFollowingStaysWithItsKeyUntilTheLastReleaseWhileOthersFollow)
{
    addSamplesS1ToS3();
    add(detail, QString(), 1);
    add(detail, QString(), 2);
    Dataset follower; // follows every move, as the cation table does during a run
    follower.cloneCursor(detail);
    follower.setIndexFieldNames(Key);
    follower.setMasterSource(&source);
    follower.setMasterFields(Key);
    Dataset writer; // appends for whichever sample, as a run appends its results
    writer.cloneCursor(detail);

    detail.last();
    detail.holdFollowing();
    detail.holdFollowing();
    master.last();
    EXPECT_EQ(follower.recordCount(), 0) << "an unheld detail follows at once";
    add(writer, QStringLiteral("S3"), 3);
    add(writer, QStringLiteral("S1"), 4);
    EXPECT_EQ(follower.recordCount(), 1);
    detail.releaseFollowing();
    EXPECT_EQ(values(detail), (QList<double>{1, 2, 4})) << "still the records of S1";
    detail.releaseFollowing();
    EXPECT_EQ(values(detail), (QList<double>{3}));

    // Held while the master leaves its key and comes back: the detail keeps its record.
    master.first();
    detail.last();
    detail.holdFollowing();
    master.next();
    master.first();
    detail.releaseFollowing();
    detail.releaseFollowing(); // one release too many changes nothing
    EXPECT_EQ(detail.fieldByName(QStringLiteral("V")).toDouble(), 4);
    master.next();
    EXPECT_EQ(detail.recordCount(), 0) << "released: follows again";
}

TEST_F(DatasetLinkTest, ADetailWhoseMasterSourceGoesShowsAllItsRecords)
{
    add(master, QStringLiteral("S1"), 0);
    add(detail, QString(), 1);
    add(detail, QStringLiteral("S2"), 2);
    auto *transient = new DataSource(&master);
    detail.setMasterSource(transient);
    EXPECT_EQ(detail.recordCount(), 1);
    delete transient;
    EXPECT_EQ(detail.masterSource(), nullptr);
    EXPECT_EQ(values(detail), (QList<double>{1, 2}));
}

TEST_F(DatasetLinkTest, DeletingAMasterLeavesItsDetailsForTheNextMasterOfThatKey)
{
    add(master, QStringLiteral("S1"), 0);
    add(detail, QString(), 5);
    master.deleteRecord();
    EXPECT_EQ(detail.recordCount(), 0);
    add(master, QStringLiteral("S1"), 0);
    EXPECT_EQ(values(detail), (QList<double>{5}));
}

TEST_F(DatasetLinkTest, ChangingTheMastersKeyRefiltersTheDetail)
{
    add(master, QStringLiteral("S1"), 0);
    add(detail, QString(), 5);
    add(detail, QString(), 6);
    detail.last();
    master.edit();
    master.fieldByName(QStringLiteral("V")).setDouble(1); // not a key: the detail stays put
    master.post();
    EXPECT_EQ(detail.recordIndex(), 1);

    master.edit();
    master.fieldByName(Key).setString(QStringLiteral("S9"));
    master.post();
    EXPECT_EQ(detail.recordCount(), 0);
}

// A sample typed without a number has a null key; the records written for it carry the
// number as read from it, an empty text. Both link as one key, which no other sample has.
TEST_F(DatasetLinkTest, ANullTextKeyLinksLikeTheEmptyText)
{
    add(master, QString(), 0);
    add(master, QStringLiteral("S2"), 0);
    master.first();
    add(detail, QString(), 1);            // takes the master's key through the link
    add(detail, QStringLiteral(""), 2);   // written with the number read from the sample
    master.next();
    add(detail, QString(), 3);
    detail.setMasterSource(nullptr);
    add(detail, QString(), 4);            // a record whose key is null
    detail.setMasterSource(&source);

    EXPECT_EQ(values(detail), (QList<double>{3}));
    master.first();
    EXPECT_EQ(values(detail), (QList<double>{1, 2, 4}));
}

TEST_F(DatasetLinkTest, ASecondCursorSharesRecordsButNotItsPositionIndexesOrLink)
{
    add(master, QStringLiteral("S1"), 0);
    add(master, QStringLiteral("S2"), 0);
    Dataset results;
    results.setDefaultLayout({ColumnDef::text(QStringLiteral("NORMTYPE"), 7), ColumnDef::text(Key, 15),
                              ColumnDef::number(QStringLiteral("V"))});
    results.open();
    Dataset perSample;
    master.first();
    const auto addResult = [&](const QString &type, const QString &key, double v) {
        results.append();
        results.fieldByName(QStringLiteral("NORMTYPE")).setString(type);
        results.fieldByName(Key).setString(key);
        results.fieldByName(QStringLiteral("V")).setDouble(v);
        results.post();
    };
    addResult(QStringLiteral("CIPW"), QStringLiteral("S2"), 1);
    addResult(QStringLiteral("CIPW"), QStringLiteral("S1"), 2);

    perSample.cloneCursor(results);
    perSample.addIndex(QStringLiteral("SAMPLENUM"), Key);
    perSample.setIndexName(QStringLiteral("SAMPLENUM"));
    perSample.setMasterSource(&source);
    perSample.setMasterFields(Key);
    perSample.open();
    EXPECT_EQ(values(perSample), (QList<double>{2}));

    // Appended through the table, seen at once through the second cursor.
    QSignalSpy changed(&perSample, &Dataset::dataChanged);
    addResult(QStringLiteral("Meso-hb"), QStringLiteral("S1"), 3);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(values(perSample), (QList<double>{2, 3}));
    EXPECT_EQ(results.recordCount(), 3);
    EXPECT_EQ(results.fieldByName(QStringLiteral("NORMTYPE")).toString(), QStringLiteral("Meso-hb"));

    // Each cursor has its own current record.
    results.first();
    perSample.last();
    EXPECT_EQ(results.fieldByName(QStringLiteral("V")).toDouble(), 1.0);
    EXPECT_EQ(perSample.fieldByName(QStringLiteral("V")).toDouble(), 3.0);
    EXPECT_TRUE(results.indexNames().isEmpty());

    // A deletion through the table is seen too.
    results.last();
    results.deleteRecord();
    EXPECT_EQ(values(perSample), (QList<double>{2}));
    master.last();
    EXPECT_EQ(values(perSample), (QList<double>{1}));
}

TEST_F(DatasetLinkTest, AMutedSecondCursorShowsRemovalsThroughTheTableOnceEnabled)
{
    add(master, QStringLiteral("S1"), 0);
    add(master, QStringLiteral("S2"), 0);
    master.first();
    Dataset results;
    results.setDefaultLayout(keyedLayout());
    results.open();
    for (const auto &[key, v] : {std::pair{"S1", 1.0}, std::pair{"S2", 2.0}, std::pair{"S1", 3.0}, std::pair{"S1", 4.0}})
        add(results, QLatin1String(key), v);
    Dataset perSample;
    perSample.cloneCursor(results);
    perSample.setIndexFieldNames(Key);
    perSample.setMasterSource(&source);
    perSample.setMasterFields(Key);
    ASSERT_EQ(values(perSample), (QList<double>{1, 3, 4}));
    perSample.moveTo(1);

    QSignalSpy data(&perSample, &Dataset::dataChanged);
    perSample.disableControls();
    results.first();
    results.next();
    results.deleteRecord(); // another sample's
    results.last();
    results.deleteRecord(); // one of S1's, not the current one
    perSample.enableControls();
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(perSample.fieldByName(QStringLiteral("V")).toDouble(), 3.0) << "the current record stays";
    EXPECT_EQ(values(perSample), (QList<double>{1, 3}));
}

TEST_F(DatasetLinkTest, ADetailFollowingItsMasterInWritingOrderFindsAllOfAKeysRecordsAfterOthersChangeOrGo)
{
    // A detail asked for one sample after another starts looking where the last sample's
    // records ended: that record may be the second of its sample's records, or may since
    // have gone or taken another sample's number.
    for (const QString &key : {QStringLiteral("S1"), QStringLiteral("S0"), QStringLiteral("S2"), QStringLiteral("S3")})
        add(master, key, 0);
    Dataset writer;
    writer.cloneCursor(detail);
    const QStringList written{QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("S0"), QStringLiteral("S2"),
                              QStringLiteral("S3")};
    for (int i = 0; i < written.size(); ++i)
        add(writer, written[i], i);
    const auto moveWriterTo = [&writer](double value) {
        for (writer.first(); writer.fieldByName(QStringLiteral("V")).toDouble() != value; writer.next()) {
        }
    };

    master.first();
    EXPECT_EQ(values(detail), (QList<double>{1}));
    master.next();
    EXPECT_EQ(values(detail), (QList<double>{0, 2}));
    moveWriterTo(3);
    writer.deleteRecord();
    moveWriterTo(4);
    writer.edit();
    writer.fieldByName(Key).setString(QStringLiteral("S2"));
    writer.post();
    master.next();
    EXPECT_EQ(values(detail), (QList<double>{4}));
    master.next();
    EXPECT_EQ(values(detail), QList<double>{});

    // Over again: every sample finds its records where the one before ended.
    const QList<QList<double>> expected{{1}, {0, 2}, {4}, {}};
    int at = 0;
    for (master.first(); !master.eof(); master.next())
        EXPECT_EQ(values(detail), expected[at++]) << "sample " << at;
}

TEST(DatasetIndexes, RecordsFollowTheCurrentIndexAndEqualKeysKeepTheirOrder)
{
    Dataset table;
    table.setDefaultLayout({ColumnDef::number(QStringLiteral("POS")), ColumnDef::text(QStringLiteral("REQUIRED"), 10)});
    table.addIndex(QStringLiteral("POS"), QStringLiteral("POS"));
    table.setIndexName(QStringLiteral("POS"));
    table.open();
    const Field pos = table.fieldByName(QStringLiteral("POS"));
    const Field name = table.fieldByName(QStringLiteral("REQUIRED"));
    const auto add = [&](double p, const char *n) {
        table.append();
        pos.setDouble(p);
        name.setString(QLatin1String(n));
        table.post();
    };
    add(3, "c");
    add(1, "a1");
    table.append(); // a null POS sorts first
    name.setString(QStringLiteral("none"));
    table.post();
    add(1, "a2");
    add(2, "b");

    QStringList order;
    for (table.first(); !table.eof(); table.next())
        order << name.toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("none"), QStringLiteral("a1"), QStringLiteral("a2"),
                                  QStringLiteral("b"), QStringLiteral("c")}));

    // An edited key moves the record, and the cursor stays on it.
    table.first();
    table.edit();
    pos.setDouble(9);
    table.post();
    EXPECT_EQ(name.toString(), QStringLiteral("none"));
    EXPECT_EQ(table.recordIndex(), 4);

    table.setIndexName(QString());
    table.first();
    EXPECT_EQ(name.toString(), QStringLiteral("c")); // natural order again
}

} // namespace
} // namespace vesk
