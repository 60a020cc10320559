/*
 * Tests CalcWeightIndices and CalcAlterationIndices on hand-built NormStates. It covers reference
 * figures for a basalt and the guards that keep preset values or write 0 when inputs give no
 * usable ratio. It also covers Wright's alkali-term branches and the cap on WATSONM. Zero divisors
 * left unguarded surface as floating point messages, caught by test::thrownMessage. The fixture
 * calls ClearFloatingPointFaults before each test.
 */
#include "engine/CheckedMath.h"
#include "engine/WeightIndices.h"

#include "platform/Error.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

class WeightIndices : public testing::Test
{
protected:
    void SetUp() override { ClearFloatingPointFaults(); }

    // A basalt in wt %; TOTAL is what the sample reading would have summed.
    static NormState Basalt()
    {
        NormState s;
        OxideWeights &w = s.OxideWt;
        w.SIO2 = 49.2;
        w.TIO2 = 1.8;
        w.AL2O3 = 15.1;
        w.FE2O3 = 2.4;
        w.FEO = 8.6;
        w.MGO = 7.9;
        w.CAO = 10.8;
        w.NA2O = 2.6;
        w.K2O = 0.7;
        w.LOI = 1.2;
        w.H2OM = 0.3;
        w.TOTAL = 100.6;
        return s;
    }
};

TEST_F(WeightIndices, BasaltAgainstIndependentFigures)
{
    NormState s = Basalt();
    CalcWeightIndices(s);
    // Reference figures computed in Python straight from the formulas and coefficients.
    EXPECT_DOUBLE_EQ(s.AnhydrousTotal, 100.6 - 1.2 - 0.3);
    EXPECT_DOUBLE_EQ(s.TOTALALK, 3.3);
    EXPECT_NEAR(s.WOXIDRAT, 78.18181818181819, 1e-12);
    EXPECT_NEAR(s.WAFMA, 15.027650877614812, 1e-12);
    EXPECT_NEAR(s.WAFMF, 48.997063688095196, 1e-12);
    EXPECT_NEAR(s.WAFMM, 35.97528543429001, 1e-12);
    EXPECT_NEAR(s.WALKRAT, 78.7878787878788, 1e-12);
    // SiO2 49.2 is not above 50, so Wright's alkali term is Na2O + K2O: (15.1 + 10.8 + 3.3) /
    // (15.1 + 10.8 - 3.3) = 29.2 / 22.6.
    EXPECT_NEAR(s.WRIGHTSALK, 1.2920353982300885, 1e-12);
    EXPECT_NEAR(s.ROSKOR_D1, 1.2415364080906848, 1e-12);
    EXPECT_NEAR(s.ROSKOR_D2, -7.45061987108246, 1e-12);
    EXPECT_NEAR(s.ROSKOR_D3, -5.113904530660969, 1e-12);
    EXPECT_NEAR(s.ROSKOR_D4, 9.968179131786462, 1e-12);
}

TEST_F(WeightIndices, AtTenPerCentOnlyWatsonMChanges)
{
    NormState s = Basalt();
    // A TOTAL of 10 skips the weight indices, so the preset values survive and AnhydrousTotal
    // stays 0. WATSONM still comes from cation percentages: 100 x (0 + 0 + 2 x 5) / (20 x 50) = 1.
    s.OxideWt.TOTAL = 10;
    s.TOTALALK = -7;
    s.WAFMA = 1;
    s.ROSKOR_D1 = -7;
    s.CationPct.Si = 50;
    s.CationPct.Al = 20;
    s.CationPct.Ca = 5;
    CalcWeightIndices(s);
    EXPECT_EQ(s.TOTALALK, -7);
    EXPECT_EQ(s.WAFMA, 1);
    EXPECT_EQ(s.ROSKOR_D1, -7);
    EXPECT_EQ(s.AnhydrousTotal, 0);
    EXPECT_DOUBLE_EQ(s.WATSONM, 100 * 10.0 / 1000);
}

TEST_F(WeightIndices, WithoutIronTheWeightAfmIsZero)
{
    NormState s = Basalt();
    s.OxideWt.FEO = 0;
    s.OxideWt.FE2O3 = 0;
    // Without iron the oxidation ratio and all three A-F-M values are written as 0 over the preset
    // 1s, even though alkalis and MgO are present.
    s.WAFMA = s.WAFMF = s.WAFMM = s.WOXIDRAT = 1.0;
    CalcWeightIndices(s);
    EXPECT_EQ(s.WOXIDRAT, 0);
    EXPECT_EQ(s.WAFMA, 0);
    EXPECT_EQ(s.WAFMF, 0);
    EXPECT_EQ(s.WAFMM, 0);
}

TEST_F(WeightIndices, WrightsAlkaliTerm)
{
    struct Case { const char *name; double sio2, na2o, k2o, expected; };
    // Al2O3 15 + CaO 10 = 25; the alkali term is Na2O + K2O unless SiO2 > 50 and
    // 1 < K2O/Na2O < 2.5, when it is 2 Na2O.
    const Case cases[] = {
        {"SiO2 55, ratio 2", 55, 2, 4, 29.0 / 21.0},
        {"SiO2 exactly 50", 50, 2, 4, 31.0 / 19.0},
        {"ratio exactly 1", 55, 2, 2, 29.0 / 21.0},
        {"ratio exactly 2.5", 55, 2, 5, 32.0 / 18.0},
        {"no Na2O", 55, 0, 3, 28.0 / 22.0},
        {"no alkalis", 55, 0, 0, 0},
    };
    // SiO2 exactly 50 and ratio exactly 2.5 fall outside the strict bounds, giving alkali terms 6
    // and 7. With no alkalis at all, WRIGHTSALK is 0 rather than 25 / 25.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NormState s;
        s.OxideWt.SIO2 = c.sio2;
        s.OxideWt.AL2O3 = 15;
        s.OxideWt.CAO = 10;
        s.OxideWt.NA2O = c.na2o;
        s.OxideWt.K2O = c.k2o;
        s.OxideWt.TOTAL = 90;
        CalcWeightIndices(s);
        EXPECT_DOUBLE_EQ(s.WRIGHTSALK, c.expected);
    }
    // SiO2 alone has no alkalis, so TOTALALK and WALKRAT are 0 instead of a division by zero.
    NormState none;
    none.OxideWt.SIO2 = 80;
    none.OxideWt.TOTAL = 80;
    CalcWeightIndices(none);
    EXPECT_EQ(none.TOTALALK, 0);
    EXPECT_EQ(none.WALKRAT, 0);
}

TEST_F(WeightIndices, WithoutAluminaNoDiscriminantFunctions)
{
    NormState s = Basalt();
    s.OxideWt.AL2O3 = 0;
    // All four are preset to 5, so the test proves they are written as 0 when Al2O3 is 0.
    s.ROSKOR_D1 = s.ROSKOR_D2 = s.ROSKOR_D3 = s.ROSKOR_D4 = 5;
    s.OxideWt.CAO = 20; // keeps Wright's divisor away from 0
    CalcWeightIndices(s);
    EXPECT_EQ(s.ROSKOR_D1, 0);
    EXPECT_EQ(s.ROSKOR_D2, 0);
    EXPECT_EQ(s.ROSKOR_D3, 0);
    EXPECT_EQ(s.ROSKOR_D4, 0);
}

TEST_F(WeightIndices, WatsonMIsZeroWithoutSiOrAlAndCappedAbove)
{
    struct Case { const char *name; double si, al, expected; };
    // WATSONM divides by Si x Al, and either at 0 gives 0. A trace of Al would give 100 x 14 / (50
    // x 1e-6) = 2.8e7, which is capped at 100000.
    const Case cases[] = {
        {"no Si", 0, 20, 0},
        {"no Al", 50, 0, 0},
        {"a trace of Al", 50, 1e-6, 100000.0},
        {"ordinary", 50, 20, 100 * (3 + 1 + 2 * 5.0) / 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NormState s;
        s.CationPct.Si = c.si;
        s.CationPct.Al = c.al;
        s.CationPct.Na = 3;
        s.CationPct.K = 1;
        s.CationPct.Ca = 5;
        CalcWeightIndices(s);
        EXPECT_DOUBLE_EQ(s.WATSONM, c.expected);
    }
}

TEST_F(WeightIndices, UnguardedDivisorsOfZeroRaise)
{
    // Al2O3 + CaO equal to the alkali term.
    NormState wright;
    wright.OxideWt.SIO2 = 45;
    wright.OxideWt.AL2O3 = 3;
    wright.OxideWt.NA2O = 1;
    wright.OxideWt.K2O = 2;
    wright.OxideWt.TOTAL = 51;
    EXPECT_EQ(test::thrownMessage([&] { CalcWeightIndices(wright); }),
              QStringLiteral("Floating point division by zero"));

    // Negative alkalis cancelling FeO + MgO leave the A-F-M factor without a divisor.
    NormState afm;
    afm.OxideWt.SIO2 = 60;
    afm.OxideWt.FEO = 1;
    afm.OxideWt.NA2O = -1;
    afm.OxideWt.TOTAL = 60;
    EXPECT_EQ(test::thrownMessage([&] { CalcWeightIndices(afm); }),
              QStringLiteral("Floating point division by zero"));

    // More Ca in accessory minerals than the weighted sum can carry; with Al = 0 it is 0 / 0.
    NormState cia;
    // The CIA divisor Al/2 + Ca - CaCorrection + Na/2 + K/2 is 1 + 1 - 2 = 0 here, under a nonzero
    // numerator. The second state gives 0 + 3 - 3.5 + 0.5 = 0 over an Al of 0, hence the
    // invalid-operation message.
    cia.CationPct.Al = 2;
    cia.CationPct.Ca = 1;
    cia.CaCorrection = 2;
    EXPECT_EQ(test::thrownMessage([&] { CalcAlterationIndices(cia); }),
              QStringLiteral("Floating point division by zero"));
    cia.CationPct.Al = 0;
    cia.CationPct.Ca = 3;
    cia.CationPct.Na = 1;
    cia.CaCorrection = 3.5;
    EXPECT_EQ(test::thrownMessage([&] { CalcAlterationIndices(cia); }),
              QStringLiteral("Invalid floating point operation"));
}

TEST_F(WeightIndices, AlterationIndices)
{
    NormState s;
    s.CationPct.Al = 20;
    s.CationPct.Ca = 6;
    s.CationPct.Na = 4;
    s.CationPct.K = 2;
    s.CaCorrection = 1;
    s.MilliCations.Al = 300;
    s.MilliCations.Na = 80;
    s.MilliCations.K = 20;
    s.MilliCations.Ca = 150;
    s.MilliCations.Fe3 = 30;
    s.MilliCations.Fe2 = 120;
    s.MilliCations.Mg = 200;
    s.MilliCations.Ti = 25;
    // CHEMINDALT is 50 x Al / (Al/2 + Ca - CaCorrection + Na/2 + K/2) = 1000 / 18, and PERALUMIND
    // is (Al/2) / (Ca + Na/2 + K/2) = 10 / 9.
    CalcAlterationIndices(s);
    EXPECT_DOUBLE_EQ(s.CHEMINDALT, 50 * 20 / (10 + 6 - 1 + 2 + 1.0));
    EXPECT_DOUBLE_EQ(s.PERALUMIND, 10 / (6 + 2 + 1.0)); // no Ca correction here
    // From the milli-cations, A = Al - (Na + K + 2 Ca) = 300 - 400 = -100, and B = Fe3 + Fe2 + Mg
    // + Ti = 375.
    EXPECT_EQ(s.DEBLEFOR_A, -100);
    EXPECT_EQ(s.DEBLEFOR_B, 375);

    // With every cation at 0, both ratios are written as 0 over the preset 9s instead of raising.
    NormState empty;
    empty.CHEMINDALT = empty.PERALUMIND = 9;
    CalcAlterationIndices(empty);
    EXPECT_EQ(empty.CHEMINDALT, 0);
    EXPECT_EQ(empty.PERALUMIND, 0);
}

} // namespace
} // namespace vesk
