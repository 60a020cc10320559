// The two Empty commands on the tables alone: what they delete, in which order the sample
// table logs it, and where the views that follow the samples stand afterwards.

#include "mainwindow/TableEmptying.h"
#include "platform/dataset/ChangeLogEntry.h"
#include "platform/dataset/RecordStore.h"
#include "tables/TdmVsk.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vesk {
namespace {

class TableEmptyingTest : public ::testing::Test
{
protected:
    // Builds the samples with their cations and CIPW results before every test, then moves to the
    // first sample.
    TableEmptyingTest()
    {
        dm.cdsNormChem.open();
        dm.buildLinkedResultsView();
        // Sample numbers out of their text order, and a number used twice: the cation table
        // is ordered by number, the samples are not.
        for (const char *number : {"S10", "S2", "S1", "S2"}) {
            dm.cdsNormChem.append();
            dm.cdsNormChemSAMPLENUM.setString(QLatin1String(number));
            dm.cdsNormChemSIO2.setDouble(50.0);
            dm.cdsNormChem.post();
            // The cation table follows the current sample, so it is empty only for a number that
            // has no cation yet: S10, S2 and S1 each get one, and the second S2 finds the first
            // S2's cation, giving three cations but four results.
            if (dm.cdsNormsCat.isEmpty()) {
                dm.cdsNormsCat.append();
                dm.cdsNormsCatSI.setDouble(40.0);
                dm.cdsNormsCat.post();
            }
            dm.cdsNormsMin.append();
            dm.cdsNormsMinNORMTYPE.setString(QStringLiteral("CIPW"));
            dm.cdsNormsMinSAMPLENUM.setString(QLatin1String(number));
            dm.cdsNormsMin.post();
        }
        // On S10, whose linked results hold one row.
        dm.cdsNormChem.first();
    }

    int cationCount()
    {
        // The store's count covers every cation, not only those the linked view shows for the
        // current sample.
        return dm.cdsNormsCat.store()->recordCount();
    }

    TdmVsk dm;
};

TEST_F(TableEmptyingTest, EmptySamplesLogsTheDeletionsLastToFirstAndLeavesTheFollowersOnNothing)
{
    ASSERT_EQ(cationCount(), 3);
    ASSERT_EQ(dm.cdsNormsMinLinked.recordCount(), 1);
    const std::size_t logged = dm.cdsNormChem.store()->changeLog().size();
    QSignalSpy catData(&dm.dsNormsCat, &DataSource::dataChanged);
    QSignalSpy resultsData(&dm.dsNormsMinLinked, &DataSource::dataChanged);

    EmptySamples(dm);

    EXPECT_TRUE(dm.cdsNormChem.isEmpty());
    EXPECT_TRUE(dm.cdsNormChem.bof() && dm.cdsNormChem.eof());
    const std::vector<ChangeLogEntry> &log = dm.cdsNormChem.store()->changeLog();
    ASSERT_EQ(log.size(), logged + 4);
    for (int i = 0; i < 4; ++i) {
        const ChangeLogEntry &entry = log[logged + static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.kind, ChangeLogEntry::Deletion);
        // producedRow counts down 4, 3, 2, 1: the first deletion in the log is of the fourth
        // sample.
        EXPECT_EQ(entry.producedRow, 4 - i) << "the last sample goes first";
    }

    EXPECT_EQ(cationCount(), 0);
    // Once emptied, the cation table is still linked to the samples by SAMPLENUM and ordered by
    // it.
    EXPECT_EQ(dm.cdsNormsCat.masterSource(), &dm.dsNormChem);
    EXPECT_EQ(dm.cdsNormsCat.masterFields(), QStringLiteral("SAMPLENUM"));
    EXPECT_EQ(dm.cdsNormsCat.indexFieldNames(), QStringLiteral("SAMPLENUM"));
    EXPECT_TRUE(dm.cdsNormsCat.isEmpty());
    EXPECT_EQ(dm.cdsNormsMin.recordCount(), 4) << "the results stay";
    EXPECT_TRUE(dm.cdsNormsMinLinked.isEmpty()) << "no current sample, no results shown";
    EXPECT_EQ(catData.count(), 1) << "the cation views repaint once";
    EXPECT_EQ(resultsData.count(), 1) << "the result pages repaint once";

    // A new sample of a number that has results shows them at once.
    dm.cdsNormChem.append();
    dm.cdsNormChemSAMPLENUM.setString(QStringLiteral("S2"));
    dm.cdsNormChem.post();
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 2);
}

TEST_F(TableEmptyingTest, EmptyResultsLeavesSamplesAndCationsAndTheirPlaces)
{
    // On the second S2, which shows both S2 results.
    dm.cdsNormChem.last();
    ASSERT_EQ(dm.cdsNormsMinLinked.recordCount(), 2);
    QSignalSpy resultsData(&dm.dsNormsMinLinked, &DataSource::dataChanged);
    EmptyResults(dm);
    EXPECT_TRUE(dm.cdsNormsMin.isEmpty());
    EXPECT_TRUE(dm.cdsNormsMinLinked.isEmpty());
    EXPECT_EQ(resultsData.count(), 1) << "the result pages repaint once";
    EXPECT_EQ(dm.cdsNormChem.recordCount(), 4);
    // Emptying the results leaves the samples on the same record and the cation view on S2.
    EXPECT_EQ(dm.cdsNormChem.recordIndex(), 3);
    EXPECT_EQ(cationCount(), 3);
    EXPECT_EQ(dm.cdsNormsCatSAMPLENUM.toString(), QStringLiteral("S2"));
}

} // namespace
} // namespace vesk
