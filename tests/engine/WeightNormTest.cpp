/*
 * Tests the weight-norm stage of the norm calculation. It turns mineral amounts in a NormState
 * into weights, end members and ratios, sums them into salic, femic and total figures, scales the
 * weight norm to 100 and clears a norm for the next sample. Each test fills a NormState by hand,
 * or by running it through the whole cation and norm pipeline, and then calls the steps in order:
 * CalcMineralWeights, CalcMineralRatios, CalcDifferentiationIndex, CalcNormTotals. Amount is a
 * pointer to a double member of NormState, so one loop can set or compare many fields.
 */
#include "engine/CationProportions.h"
#include "engine/CheckedMath.h"
#include "engine/NormSequence.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"

#include "platform/Error.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Amount = double NormState::*;

class WeightNorm : public testing::Test
{
protected:
    // Floating-point faults are cleared before each test, so a fault left by an earlier test is
    // not reported against the code under test.
    void SetUp() override { ClearFloatingPointFaults(); }

    // CationSum 100 makes b = 1, so a weight is amount x factor.
    static NormState WithAmount(Amount amount, double value)
    {
        NormState s;
        s.CationSum = 100;
        // XMg and XFe add up to 1 and split each ferromagnesian amount: a quarter goes to the Mg
        // end member and three quarters to the Fe one.
        s.XMg = 0.25;
        s.XFe = 0.75;
        s.*amount = value;
        return s;
    }

    // A small norm of every kind of mineral, weighed and totalled.
    static NormState MixedNorm()
    {
        NormState s;
        s.CationSum = 137.5;
        s.XMg = 0.6;
        s.XFe = 0.4;
        s.OxideWt.F = 0.1;
        // Amounts rise by 0.5 per mineral, from 1 up to 11 for the 21 listed, so every mineral in
        // the list is present.
        double value = 1;
        for (Amount amount : {&NormState::QZ, &NormState::CO, &NormState::Z, &NormState::OR,
                              &NormState::PLAB, &NormState::PLAN, &NormState::NE, &NormState::HL,
                              &NormState::TH, &NormState::AC, &NormState::WO, &NormState::DI,
                              &NormState::HY, &NormState::OL, &NormState::MT, &NormState::IL,
                              &NormState::SP, &NormState::AP, &NormState::FL, &NormState::PY,
                              &NormState::CC}) {
            s.*amount = value;
            value += 0.5;
        }
        // Ratios and totals read the weights, so CalcMineralWeights runs first.
        CalcMineralWeights(s);
        CalcMineralRatios(s);
        CalcDifferentiationIndex(s);
        CalcNormTotals(s);
        return s;
    }
};

TEST_F(WeightNorm, MineralsWithSeveralUnitsPerFormulaWeighOneFormulaPerFormula)
{
    // Amounts of one formula each: the weight is that formula's weight, not a multiple.
    struct Case { const char *name; Amount amount; double units; Amount weight; double formula; double f; };
    // units is the amount of one formula of the mineral, so the expected weight is one formula
    // weight. Apatite takes 9 units with F above 0, and 8 units with a different formula weight
    // when F is 0 or below.
    const Case cases[] = {
        {"halite NaCl", &NormState::HL, 2, &NormState::WHL, 58.4428, 0},
        {"fluorite CaF2", &NormState::FL, 3, &NormState::WFL, 78.0768, 0},
        {"pyrite FeS2", &NormState::PY, 3, &NormState::WPY, 119.975, 0},
        {"fluorapatite", &NormState::AP, 9, &NormState::WAP, 63.0391 * 8, 0.5},
        {"apatite without F", &NormState::AP, 8, &NormState::WAP, 61.6642 * 8, 0},
        {"apatite with F below 0", &NormState::AP, 8, &NormState::WAP, 61.6642 * 8, -0.1},
        {"orthoclase", &NormState::OR, 1, &NormState::WOR, 55.6673, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NormState s = WithAmount(c.amount, c.units);
        // F is set after WithAmount because the apatite cases choose their formula by it.
        s.OxideWt.F = c.f;
        CalcMineralWeights(s);
        EXPECT_NEAR(s.*c.weight, c.formula, 1e-12);
    }
}

// Weighed per unit, the chloride, sulfide and fluoride minerals of a whole norm weigh what
// their Cl and S make of them, and the weight norm stays below the analysis it comes from
// (the O of the oxides that Cl, F and S replace is not weighed).
TEST_F(WeightNorm, AnionMineralsBalanceTheAnalysisInEveryNorm)
{
    for (const char code : {'0', '1', '2'}) {
        SCOPED_TRACE(code);
        NormState s;
        s.NormTypeCode = code;
        OxideWeights &w = s.OxideWt;
        w.SIO2 = 55;
        w.TIO2 = 1;
        w.AL2O3 = 16;
        w.FE2O3 = 2;
        w.FEO = 5;
        w.MGO = 4;
        w.CAO = 6;
        w.NA2O = 5;
        w.K2O = 3;
        w.P2O5 = 0.5;
        w.SO3 = 0.3;
        w.S = 0.8;
        w.CL = 1.5;
        w.F = 1;
        w.TOTAL = 101.1;
        // The whole pipeline runs from oxide weights to the weight norm: cations, cation ratios,
        // scaling to percent, weight indices, then the norm steps.
        OxidesToCations(s);
        CalcCationRatios(s);
        ScaleCationsToPercent(s);
        CalcWeightIndices(s);
        if (code == '0') {
            RunCipwSteps(s);
        } else {
            RunMesoSteps(s);
        }
        RunCommonTail(s);

        // ASSERT ends the whole test, not just this norm type, as soon as any Cl or S is left
        // unassigned.
        ASSERT_EQ(s.CationWork.Cl, 0);
        ASSERT_EQ(s.CationWork.S, 0);
        EXPECT_NEAR(s.WHL, 1.5 * 58.4428 / 35.453, 1e-12);        // NaCl from all the Cl
        EXPECT_NEAR(s.WPY, 0.8 * 119.975 / (2 * 32.064), 1e-12);  // FeS2 from all the S
        EXPECT_GT(s.WFL, 0);
        EXPECT_LT(s.WTOTAL, w.TOTAL);
        EXPECT_GT(s.WTOTAL, 99);
    }
}

TEST_F(WeightNorm, SamplePercentScalesTheWeights)
{
    NormState s = WithAmount(&NormState::QZ, 10);
    s.CationSum = 150;
    CalcMineralWeights(s);
    // CationSum 150, against the 100 of WithAmount, scales every weight by 1.5.
    EXPECT_DOUBLE_EQ(s.WQZ, 10 * 60.0848 * 1.5);
}

TEST_F(WeightNorm, FerromagnesianEndMembers)
{
    NormState s = WithAmount(&NormState::DI, 8);
    s.HY = 4;
    s.OL = 2;
    CalcMineralWeights(s);
    // With XMg 0.25, DI 8 gives DIWO 4 (half of it), and the other 4 splits into DIEN 1 and DIFS
    // 3. HY 4 gives HYEN 1 and HYFS 3, and OL 2 gives OLFO 0.5 and OLFA 1.5.
    EXPECT_EQ(s.DIWO, 4);
    EXPECT_EQ(s.DIEN, 1);
    EXPECT_EQ(s.DIFS, 3);
    EXPECT_EQ(s.HYEN, 1);
    EXPECT_EQ(s.HYFS, 3);
    EXPECT_EQ(s.OLFO, 0.5);
    EXPECT_EQ(s.OLFA, 1.5);
    EXPECT_DOUBLE_EQ(s.WDI, 8 * 29.0411 + 2 * 25.0991 + 6 * 32.9828);
    // WHY and WOL each add every end member's amount times its own formula weight.
    EXPECT_DOUBLE_EQ(s.WHY, 1 * 50.1981 + 3 * 65.9656);
    EXPECT_DOUBLE_EQ(s.WOL, 0.5 * 46.9025 + 1.5 * 67.92591);

    // BI is weighed as an XMg/XFe blend of two formula weights. HORI 1 adds one formula weight to
    // WHO beside WHOACT and WHOED.
    NormState bi = WithAmount(&NormState::BI, 2);
    bi.HOACT = 1;
    bi.HOED = 1;
    bi.HORI = 1;
    CalcMineralWeights(bi);
    EXPECT_DOUBLE_EQ(bi.WBI, 2 * (0.25 * 49.90886 + 0.75 * 61.73449));
    EXPECT_DOUBLE_EQ(bi.WHO, bi.WHOACT + bi.WHOED + 61.19259);
}

TEST_F(WeightNorm, RatiosAreZeroWithoutTheirMineral)
{
    // PLAN 3 of a PL of 4 gives ANPL 75, and OL 2 split by XFe 0.75 gives FAOL 75. HY is absent.
    NormState s = WithAmount(&NormState::PLAN, 3);
    s.PLAB = 1;
    s.OL = 2;
    // The ratios start at 9, so ENHY and WENHY reading 0 shows that a missing mineral gets 0
    // written rather than keeping the old value.
    s.ANPL = s.WANPL = s.FAOL = s.WFAOL = s.ENHY = s.WENHY = 9;
    CalcMineralWeights(s);
    CalcMineralRatios(s);
    EXPECT_DOUBLE_EQ(s.ANPL, 75);
    EXPECT_DOUBLE_EQ(s.WANPL, 100 * 3 * 55.642 / (3 * 55.642 + 52.4449));
    EXPECT_DOUBLE_EQ(s.FAOL, 75);
    EXPECT_DOUBLE_EQ(s.WFAOL, 100 * 1.5 * 67.92591 / (0.5 * 46.9025 + 1.5 * 67.92591));
    EXPECT_EQ(s.ENHY, 0);
    EXPECT_EQ(s.WENHY, 0);
}

TEST_F(WeightNorm, EveryMineralCountsOnceOnItsSide)
{
    struct Case { const char *name; Amount amount; bool salic; };
    const Case cases[] = {
        {"QZ", &NormState::QZ, true},     {"OR", &NormState::OR, true},
        {"PLAB", &NormState::PLAB, true}, {"NE", &NormState::NE, true},
        {"LC", &NormState::LC, true},     {"KP", &NormState::KP, true},
        {"CO", &NormState::CO, true},     {"Z", &NormState::Z, true},
        {"PLAN", &NormState::PLAN, true}, {"HL", &NormState::HL, true},
        {"TH", &NormState::TH, true},     {"AC", &NormState::AC, false},
        {"NS", &NormState::NS, false},    {"KS", &NormState::KS, false},
        {"WO", &NormState::WO, false},    {"DI", &NormState::DI, false},
        {"HY", &NormState::HY, false},    {"OL", &NormState::OL, false},
        {"BI", &NormState::BI, false},    {"HOACT", &NormState::HOACT, false},
        {"HOED", &NormState::HOED, false}, {"HORI", &NormState::HORI, false},
        {"SPNL", &NormState::SPNL, false}, {"CS", &NormState::CS, false},
        {"MT", &NormState::MT, false},    {"CM", &NormState::CM, false},
        {"IL", &NormState::IL, false},    {"HM", &NormState::HM, false},
        {"SP", &NormState::SP, false},    {"PF", &NormState::PF, false},
        {"RU", &NormState::RU, false},    {"AP", &NormState::AP, false},
        {"FL", &NormState::FL, false},    {"PY", &NormState::PY, false},
        {"CC", &NormState::CC, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case holds one mineral of amount 2 and nothing else, so the side that receives 2 is
        // that mineral's side and the whole weight total belongs to it.
        NormState s = WithAmount(c.amount, 2);
        // The amphiboles enter the femic sum through their sum HO only.
        s.HO = s.HOACT + s.HOED + s.HORI;
        CalcMineralWeights(s);
        CalcDifferentiationIndex(s);
        CalcNormTotals(s);
        EXPECT_EQ(s.SALIC, c.salic ? 2 : 0);
        EXPECT_EQ(s.FEMIC, c.salic ? 0 : 2);
        EXPECT_EQ(s.TOTAL, 2);
        EXPECT_GT(s.WTOTAL, 0);
        EXPECT_EQ(s.WSALIC, c.salic ? s.WTOTAL : 0);
        EXPECT_EQ(s.WFEMIC, c.salic ? 0 : s.WTOTAL);
    }
}

TEST_F(WeightNorm, RecalculationScalesOnlyTheWeightNorm)
{
    const NormState before = MixedNorm();
    // The total must be nonzero and not already 100, so the scaling makes a visible change.
    ASSERT_GT(before.WTOTAL, 0);
    ASSERT_NE(before.WTOTAL, 100);
    NormState s = before;
    RecalcWeightNormTo100(s);

    EXPECT_NEAR(s.WTOTAL, 100, 1e-12);
    // g is the factor every listed weight must be multiplied by, WDIFFIND and WSALIC included.
    const double g = 100 / before.WTOTAL;
    for (Amount weight : {&NormState::WQZ, &NormState::WPL, &NormState::WHL, &NormState::WDI,
                          &NormState::WDIEN, &NormState::WHY, &NormState::WOL, &NormState::WAP,
                          &NormState::WCC, &NormState::WDIFFIND, &NormState::WSALIC}) {
        EXPECT_NEAR(s.*weight, before.*weight * g, 1e-12);
    }
    for (Amount same : {&NormState::TOTAL, &NormState::SALIC, &NormState::FEMIC,
                        &NormState::DIFFIND, &NormState::DIEN, &NormState::ANPL}) {
        EXPECT_EQ(s.*same, before.*same);
    }
    // WANPL divides two weights that are both scaled by g, so it is unchanged up to rounding.
    EXPECT_NEAR(s.WANPL, before.WANPL, 1e-12);
}

TEST_F(WeightNorm, RecalculationOfAnEmptyNormRaises)
{
    // A default NormState has WTOTAL 0, so the scaling divides by zero and the fault comes back as
    // a thrown message.
    NormState s;
    EXPECT_EQ(test::thrownMessage([&] { RecalcWeightNormTo100(s); }),
              QStringLiteral("Floating point division by zero"));
}

TEST_F(WeightNorm, ClearingLeavesDerivedValuesToBeRecomputed)
{
    NormState s = MixedNorm();
    // Fields that MixedNorm leaves at 0 get nonzero values first, so the checks can tell a cleared
    // field from one that was never set.
    s.HOACT = s.SPNL = s.WHORI = s.CHEMINDALT = 3;
    s.FeMgPool = s.CaCorrection = s.QZABORTQZ = 4;
    const NormState before = s;
    ClearNormMinerals(s);
    for (Amount cleared : {&NormState::QZ, &NormState::CC, &NormState::XMg, &NormState::XFe,
                           &NormState::HOACT, &NormState::SPNL, &NormState::TOTAL,
                           &NormState::WQZ, &NormState::WDI, &NormState::WHORI,
                           &NormState::WTOTAL, &NormState::CHEMINDALT}) {
        EXPECT_EQ(s.*cleared, 0);
    }
    for (Amount kept : {&NormState::DIWO, &NormState::PL, &NormState::WPL, &NormState::WDIWO,
                        &NormState::SALIC, &NormState::WFEMIC, &NormState::DIFFIND,
                        &NormState::ANPL, &NormState::FeMgPool, &NormState::CaCorrection,
                        &NormState::QZABORTQZ}) {
        EXPECT_EQ(s.*kept, before.*kept);
    }
}

} // namespace
} // namespace vesk
