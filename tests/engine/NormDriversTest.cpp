// Whole runs of the drivers over small sample tables: what a run writes to the three tables,
// shows in the status text and prints, and where an error leaves it.

#include "NormRunFixture.h"

#include "engine/NormDrivers.h"
#include "engine/ReportLabels.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"
#include "support/ThrownMessage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfenv>

namespace vesk {
namespace {

using test::Analysis;
using test::NormRun;

// Adds up to 99 wt % (the worked example of the oxide total).
const Analysis basalt = {{"SIO2", 50}, {"AL2O3", 15}, {"FEO", 10}, {"MGO", 8},
                         {"CAO", 10},  {"NA2O", 3},   {"K2O", 1},  {"LOI", 2}};
const Analysis lowTotal = {{"SIO2", 5}, {"MGO", 2}};

TEST(NormRun, EmptySampleTableChangesNothing)
{
    NormRun r;
    r.host.print = true;
    r.run('0', false);
    EXPECT_TRUE(r.host.statusTexts.isEmpty());
    EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 0);
    EXPECT_TRUE(r.host.pages.jobs().empty());
    EXPECT_EQ(r.s.ReportLabels[0], QStringLiteral("SiO2 ")); // labels are set all the same
}

TEST(NormRun, TenWtPercentGetsNoNormButItsTotalAndCations)
{
    NormRun r;
    r.addSample(QStringLiteral("ten"), {{"SIO2", 10}});
    r.addSample(QStringLiteral("above"), {{"SIO2", 10.01}});
    r.addSample(QStringLiteral("empty"), {});
    r.run('0', false);

    ASSERT_EQ(r.dm.cdsNormsMin.recordCount(), 1);
    EXPECT_EQ(r.resultText(0, "SAMPLENUM"), QStringLiteral("above"));
    EXPECT_EQ(r.sampleTotal(0), 10);
    EXPECT_EQ(r.sampleTotal(1), 10.01);
    EXPECT_DOUBLE_EQ(r.cationRecord(0)[QStringLiteral("SI")], 100);
    EXPECT_DOUBLE_EQ(r.cationRecord(1)[QStringLiteral("SI")], 100);

    // Empty analysis fields count as 0: the total is written as 0, not left empty, and the
    // cation record holds zeros.
    r.dm.cdsNormChem.moveTo(2);
    EXPECT_FALSE(r.dm.cdsNormChemTOTAL.isNull());
    EXPECT_EQ(r.sampleTotal(2), 0);
    const auto emptyCations = r.cationRecord(2);
    ASSERT_FALSE(emptyCations.empty());
    for (const auto &[name, value] : emptyCations)
        EXPECT_EQ(value, 0) << name.toStdString();
}

TEST(NormRun, WorkedOxideTotalReplacesTheEarlierOne)
{
    NormRun r;
    Analysis withOldTotal = basalt;
    withOldTotal.push_back({"TOTAL", 5});
    r.addSample(QStringLiteral("B1"), withOldTotal);
    r.run('0', false);
    EXPECT_DOUBLE_EQ(r.sampleTotal(0), 99);
}

TEST(NormRun, StatusTextCountsEverySampleFromOne)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.addSample(QStringLiteral("low"), lowTotal);
    r.addSample(QStringLiteral("C3"), basalt);

    r.run('0', false);
    EXPECT_EQ(r.host.statusTexts,
              QStringList({QStringLiteral("CIPW-norm :   Item 1   Sample A1  -  A1"),
                           QStringLiteral("CIPW-norm :   Item 2   Sample low  -  low"),
                           QStringLiteral("CIPW-norm :   Item 3   Sample C3  -  C3")}));
    EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(r.cationRecord(i).empty());
        EXPECT_GT(r.sampleTotal(i), 0);
    }

    r.host.statusTexts.clear();
    r.run('1', false);
    EXPECT_EQ(r.host.statusTexts,
              QStringList({QStringLiteral("Meso-norm :   Item 1   Sample A1"),
                           QStringLiteral("Meso-norm :   Item 2   Sample low"),
                           QStringLiteral("Meso-norm :   Item 3   Sample C3")}));
}

TEST(NormRun, EmptySampleNumber)
{
    NormRun r;
    r.addSample(QString(), basalt);
    r.run('0', false);
    r.run('2', false);
    EXPECT_EQ(r.host.statusTexts,
              QStringList({QStringLiteral("CIPW-norm :   Item 1   Sample   -  "),
                           QStringLiteral("Meso-norm :   Item 1   Sample ")}));
    EXPECT_EQ(r.resultText(0, "SAMPLENUM"), QString());
    EXPECT_EQ(r.resultText(1, "SAMPLENUM"), QString());
}

// A row typed in the grid without a number leaves SAMPLENUM null.
TEST(NormRun, ASampleWithoutANumberSeesOnlyItsOwnResultsAndCations)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.dm.cdsNormChem.append();
    for (const auto &[field, value] : basalt)
        r.dm.cdsNormChem.fieldByName(QLatin1String(field)).setDouble(value);
    r.dm.cdsNormChemSIO2.setDouble(45);
    r.dm.cdsNormChem.post();
    ASSERT_TRUE(r.dm.cdsNormChemSAMPLENUM.isNull());
    r.run('0', false);

    for (int sample : {0, 1}) {
        SCOPED_TRACE(sample);
        r.dm.cdsNormChem.moveTo(sample);
        EXPECT_EQ(r.dm.cdsNormsMinLinked.recordCount(), 1);
        EXPECT_EQ(r.dm.cdsNormsMinLinkedSAMPLENUM.toString(), r.dm.cdsNormChemSAMPLENUM.toString());
        EXPECT_EQ(r.dm.cdsNormsCat.recordCount(), 1);
    }
    EXPECT_NE(r.cationRecord(0), r.cationRecord(1));
}

TEST(NormRun, EveryRunAppendsItsOwnRecords)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.run('0', true);
    r.run('0', true);
    r.run('1', true);
    r.run('2', true);

    ASSERT_EQ(r.dm.cdsNormsMin.recordCount(), 4);
    EXPECT_EQ(r.resultText(0, "NORMTYPE"), QStringLiteral("CIPW"));
    EXPECT_EQ(r.resultText(1, "NORMTYPE"), QStringLiteral("CIPW"));
    EXPECT_EQ(r.resultText(2, "NORMTYPE"), QStringLiteral("Meso-px"));
    EXPECT_EQ(r.resultText(3, "NORMTYPE"), QStringLiteral("Meso-hb"));
    EXPECT_EQ(r.resultRecord(0), r.resultRecord(1));
    EXPECT_NE(r.resultRecord(0), r.resultRecord(2));
    EXPECT_NE(r.resultRecord(2), r.resultRecord(3));
    r.dm.cdsNormChem.first();
    EXPECT_EQ(r.dm.cdsNormsCat.recordCount(), 1);
}

TEST(NormRun, ResultRecordSumsAndPresets)
{
    NormRun r;
    r.addSample(QStringLiteral("B1"), basalt);
    r.addSample(QStringLiteral("no Al"), {{"SIO2", 45}, {"MGO", 40}, {"FEO", 10}});
    r.run('0', false);

    auto b = r.resultRecord(0);
    EXPECT_EQ(b[QStringLiteral("PL")], b[QStringLiteral("PLAB")] + b[QStringLiteral("PLAN")]);
    EXPECT_EQ(b[QStringLiteral("WPL")], b[QStringLiteral("WPLAB")] + b[QStringLiteral("WPLAN")]);
    EXPECT_GT(b[QStringLiteral("PL")], 0);
    // The cation-norm total: with nothing left as residue it holds every cation per cent.
    EXPECT_NEAR(b[QStringLiteral("TOTAL")], 100, 1e-9);
    EXPECT_NE(b[QStringLiteral("TOTAL")], 99);

    auto noAl = r.resultRecord(1);
    EXPECT_EQ(noAl[QStringLiteral("AGPAITIC")], 1.0);
    EXPECT_EQ(noAl[QStringLiteral("WAGPAITIC")], 1.0);
}

// A printer that notes how many result records exist when each page begins, and can fail.
class ObservingPrinter : public TextLineSink
{
public:
    explicit ObservingPrinter(const Dataset &results)
        : m_results(results)
    {
    }
    void open() override
    {
        recordsAtOpen.push_back(m_results.recordCount());
        if (fail)
            throw Error(QStringLiteral("Printer is not ready"));
        TextLineSink::open();
    }

    std::vector<int> recordsAtOpen;
    bool fail = false;

private:
    const Dataset &m_results;
};

class ObservedHost : public test::RecordingHost
{
public:
    explicit ObservedHost(ObservingPrinter &p)
        : m_printer(p)
    {
    }
    LineSink &printer() override { return m_printer; }

private:
    ObservingPrinter &m_printer;
};

TEST(NormRun, PrintsEachNormedSampleAfterItsRecordIsStored)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.addSample(QStringLiteral("low"), lowTotal);
    r.addSample(QStringLiteral("C3"), basalt);
    ObservingPrinter printer(r.dm.cdsNormsMin);
    ObservedHost host(printer);

    RunCipwNorm(r.s, r.dm, host);
    EXPECT_TRUE(printer.recordsAtOpen.empty());

    host.print = true;
    RunMesoNorm(r.s, r.dm, host);
    EXPECT_EQ(printer.recordsAtOpen, (std::vector<int>{3, 4}));
    EXPECT_EQ(printer.jobs().size(), 2u);
}

TEST(NormRun, PrinterErrorEndsTheRunAfterTheSamplesRecord)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.addSample(QStringLiteral("C3"), basalt);
    ObservingPrinter printer(r.dm.cdsNormsMin);
    printer.fail = true;
    ObservedHost host(printer);
    host.print = true;

    EXPECT_THROW(RunCipwNorm(r.s, r.dm, host), Error);
    EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 1);
    EXPECT_EQ(r.dm.cdsNormChemSAMPLENUM.toString(), QStringLiteral("A1"));
}

TEST(NormRun, FloatingPointErrorEndsTheRunAtThatSample)
{
    // Nothing but LOI above 10 wt % forms no mineral, so the recalculation to 100 % divides
    // by a weight total of 0. The status text then names that sample, also where the host
    // was not showing every sample's text.
    for (const bool showsEverySample : {true, false}) {
        NormRun r;
        r.host.showsEverySample = showsEverySample;
        r.addSample(QStringLiteral("A1"), basalt);
        r.addSample(QStringLiteral("LOI"), {{"LOI", 20}});
        r.addSample(QStringLiteral("C3"), {{"SIO2", 50}, {"TOTAL", 7}});
        EXPECT_EQ(test::thrownMessage([&] { r.run('0', true); }),
                  QStringLiteral("Floating point division by zero")) << "the run went on";
        EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 1);
        EXPECT_EQ(r.dm.cdsNormChemSAMPLENUM.toString(), QStringLiteral("LOI"));
        EXPECT_EQ(r.host.statusTexts.last(), QStringLiteral("CIPW-norm :   Item 2   Sample LOI  -  LOI"));
        EXPECT_EQ(r.sampleTotal(2), 7); // never reached
    }

    // Without the recalculation the same sample is no error.
    NormRun quiet;
    quiet.addSample(QStringLiteral("LOI"), {{"LOI", 20}});
    quiet.run('0', false);
    EXPECT_EQ(quiet.dm.cdsNormsMin.recordCount(), 1);
}

TEST(NormRun, OverflowingTotalNeverReachesTheTable)
{
    NormRun r;
    r.addSample(QStringLiteral("huge"), {{"SIO2", 1e308}, {"AL2O3", 1e308}, {"TOTAL", 7}});
    EXPECT_EQ(test::thrownMessage([&] { r.run('0', false); }),
              QStringLiteral("Floating point overflow")) << "the run went on";
    EXPECT_EQ(r.sampleTotal(0), 7);
}

TEST(NormRun, FaultsRaisedBeforeTheRunAreNotCharged)
{
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    r.run('0', false);
    EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 1);
}

TEST(NormRun, FaultsRaisedWhileTheWindowShowsTheStatusAreNotCharged)
{
    // A window that repaints its status bar runs arithmetic of its own in the middle of a
    // sample; what it leaves in the floating-point flags is not the sample's fault.
    class RepaintingHost : public test::RecordingHost
    {
    public:
        void setStatusText(const QString &text) override
        {
            RecordingHost::setStatusText(text);
            std::feraiseexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
        }
    };
    RepaintingHost host;
    NormRun r;
    r.addSample(QStringLiteral("A1"), basalt);
    r.addSample(QStringLiteral("A2"), basalt);
    r.s.RecalcTo100 = false;
    SetReportHeaders(r.s);
    r.s.NormTypeCode = '0';
    RunCipwNorm(r.s, r.dm, host);
    EXPECT_EQ(r.dm.cdsNormsMin.recordCount(), 2);
}

// A session that calculates a sample table in which nothing changed leaves the saved file as
// it was: a TOTAL that reads back from the file a bit away from the sum it was written from
// is the same value as far as the file can tell.
TEST(NormRun, CalculatingAgainWhatTheFileHoldsAddsNothingToIt)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.xml"));
    const QString second = dir.filePath(QStringLiteral("second.xml"));
    int totalsChangedByTheFile = 0;
    {
        NormRun r;
        // Values as typed: two decimals each (the division gives the double nearest to them).
        const auto typed = [](int hundredths) { return hundredths / 100.0; };
        for (int i = 0; i < 30; ++i) {
            r.addSample(QStringLiteral("S%1").arg(i),
                        {{"SIO2", typed(4710 + i * 37)}, {"AL2O3", typed(1530)}, {"FEO", typed(970 + i)},
                         {"MGO", typed(810)}, {"CAO", typed(1090)}, {"NA2O", typed(330)},
                         {"K2O", typed(110)}, {"TIO2", typed(70)}});
        }
        r.run('0', false);
        for (int i = 0; i < 30; ++i) {
            const double total = r.sampleTotal(i);
            totalsChangedByTheFile += DataPacketText::parseNumber(DataPacketText::formatNumber(total)) != total;
        }
        r.dm.cdsNormChem.saveToFile(first);
    }
    ASSERT_GT(totalsChangedByTheFile, 0) << "no sum that the file keeps less exactly";

    NormRun again;
    again.dm.cdsNormChem.loadFromFile(first);
    again.run('0', false);
    again.dm.cdsNormChem.saveToFile(second);
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

} // namespace
} // namespace vesk
