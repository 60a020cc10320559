/*
 * Checks that NormaliseCations writes the current sample's cation percentages into cdsNormsCat,
 * the detail of cdsNormChem on SAMPLENUM. The fixture opens cdsNormChem and appends samples by
 * number. calculate runs OxidesToCations, CalcCationRatios and NormaliseCations in the drivers'
 * order. The tests check the stored values, that each sample number has one record holding the
 * last result, and that a fault posts nothing.
 */
#include "engine/CationProportions.h"
#include "engine/CheckedMath.h"

#include "platform/Error.h"
#include "tables/TdmVsk.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

class CationRecord : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearFloatingPointFaults();
        // cdsNormChem is closed from creation, and addSample needs it open to append.
        dm.cdsNormChem.open();
    }

    void addSample(const QString &number)
    {
        dm.cdsNormChem.append();
        dm.cdsNormChemSAMPLENUM.setString(number);
        dm.cdsNormChem.post();
    }

    // The chemistry of the current sample, as the drivers run it.
    NormState calculate(const OxideWeights &analysis)
    {
        NormState s;
        s.OxideWt = analysis;
        OxidesToCations(s);
        CalcCationRatios(s);
        // NormaliseCations takes the data module so it can write the record for the sample
        // cdsNormChem is on. The tests compare the record against the CationPct and CationTotal it
        // leaves in s.
        NormaliseCations(s, dm);
        return s;
    }

    // Only silica varies between calls. Each minor cation, Cr and every volatile is present so
    // that each checked column is positive, while TIO2 is left out so that TI must read 0.
    static OxideWeights Analysis(double sio2)
    {
        OxideWeights w;
        w.SIO2 = sio2;
        w.AL2O3 = 15;
        w.FEO = 8;
        w.MNO = 0.2;
        w.NIO = 0.05;
        w.CAO = 9;
        w.SRO = 0.1;
        w.BAO = 0.08;
        w.SO3 = 0.3;
        w.S = 0.1;
        w.CL = 0.05;
        w.F = 0.06;
        w.CO2 = 0.4;
        w.CR2O3 = 0.1;
        return w;
    }

    TdmVsk dm;
};

TEST_F(CationRecord, HoldsEachCationAloneAndTheRecordTotal)
{
    addSample(QStringLiteral("A1"));
    const NormState s = calculate(Analysis(50));
    // The detail view is filtered to the current sample, so one record here means one record for
    // A1.
    ASSERT_EQ(dm.cdsNormsCat.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsCatSAMPLENUM.toString(), QStringLiteral("A1"));
    const CationValues &pct = s.CationPct;
    struct Column { const char *name; Field field; double expected; };
    const Column columns[] = {
        {"SI", dm.cdsNormsCatSI, pct.Si},     {"AL", dm.cdsNormsCatAL, pct.Al},
        {"CR", dm.cdsNormsCatCR, pct.Cr},     {"FE2", dm.cdsNormsCatFE2, pct.Fe2},
        {"MN", dm.cdsNormsCatMN, pct.Mn},     {"NI", dm.cdsNormsCatNI, pct.Ni},
        {"CA", dm.cdsNormsCatCA, pct.Ca},     {"SR", dm.cdsNormsCatSR, pct.Sr},
        {"BA", dm.cdsNormsCatBA, pct.Ba},     {"SO", dm.cdsNormsCatSO, pct.S6},
        {"S", dm.cdsNormsCatS, pct.S},        {"CL", dm.cdsNormsCatCL, pct.Cl},
        {"F", dm.cdsNormsCatF, pct.F},        {"C", dm.cdsNormsCatC, pct.C},
        {"TOTAL", dm.cdsNormsCatTOTAL, s.CationTotal},
    };
    for (const Column &c : columns) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(c.expected, 0);
        // The comparison is exact: the stored double must equal the computed value.
        EXPECT_EQ(c.field.toDouble(), c.expected);
    }
    // The record shows Fe2 and Ca alone; the allocation steps see them with the minor cations.
    EXPECT_LT(dm.cdsNormsCatFE2.toDouble(), s.CationWork.Fe2);
    EXPECT_LT(dm.cdsNormsCatCA.toDouble(), s.CationWork.Ca);
    EXPECT_NE(dm.cdsNormsCatSO.toDouble(), dm.cdsNormsCatS.toDouble());
    // A cation the sample lacks is written as 0, not left empty.
    EXPECT_FALSE(dm.cdsNormsCatTI.isNull());
    EXPECT_EQ(dm.cdsNormsCatTI.toDouble(), 0);
}

TEST_F(CationRecord, OneRecordPerSampleNumberHoldsTheLastCalculation)
{
    addSample(QStringLiteral("A1"));
    addSample(QStringLiteral("B2"));
    addSample(QStringLiteral("A1"));
    // The silica values go with the records in cdsNormChem order, so A1's last calculation, on the
    // third record, uses 60.
    const double silica[] = {40, 50, 60};
    for (int pass = 0; pass < 2; ++pass) {
        int i = 0;
        // The loop runs over all three records twice, resetting i each pass. Repeat calculations
        // must overwrite the sample's record, not add another.
        for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
            calculate(Analysis(silica[i++]));
        }
    }
    NormState lastA1;
    lastA1.OxideWt = Analysis(60);
    OxidesToCations(lastA1);
    ScaleCationsToPercent(lastA1);

    dm.cdsNormChem.first();
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), lastA1.CationPct.Si);
    // Detaching the master source lifts the SAMPLENUM filter. The count then covers every record:
    // one each for A1 and B2.
    dm.cdsNormsCat.setMasterSource(nullptr);
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 2);
}

TEST_F(CationRecord, AFaultyNormalisationWritesNoRecord)
{
    addSample(QStringLiteral("A1"));
    NormState s;
    // These are the same cancelling values that overflow ScaleCationsToPercent. They show that the
    // fault is thrown before any record is posted.
    s.CationWork.Si = 1e300;
    s.CationWork.Al = -1e300;
    s.CationWork.Na = 1e-300;
    EXPECT_EQ(test::thrownMessage([&] { NormaliseCations(s, dm); }),
              QStringLiteral("Floating point overflow"));
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 0);
}

} // namespace
} // namespace vesk
