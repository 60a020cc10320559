/*
 * Tests the steps that turn oxide weights into cation figures. OxidesToCations divides each oxide
 * weight by its per-cation divisor into CationWork and also sets R1, R2 and MilliCations.
 * CalcCationRatios derives the ratio indices from CationWork. ScaleCationsToPercent turns the
 * proportions into CationPct, CationSum and CationTotal, then merges the minor cations into Fe2
 * and Ca in CationWork. Most cases start from WithRatioPresets, so the ratio fields hold their
 * presets as after sample reading. Fault cases expect the step to throw an Error naming the
 * floating-point fault.
 */
#include "engine/CationProportions.h"
#include "engine/CheckedMath.h"
#include "engine/SampleRecords.h"

#include "platform/Error.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vesk {
namespace {

using OxideField = double OxideWeights::*;
using CationField = double CationValues::*;

// One row per oxide: a name for the trace, the oxide member, its divisor and the cation member the
// quotient must land in.
struct Conversion { const char *name; OxideField oxide; double divisor; CationField cation; };

// The weight of oxide per cation, as the program must use it.
const Conversion kConversions[] = {
    {"SIO2", &OxideWeights::SIO2, 60.0848, &CationValues::Si},
    {"TIO2", &OxideWeights::TIO2, 79.89881, &CationValues::Ti},
    {"ZRO2", &OxideWeights::ZRO2, 123.2188, &CationValues::Zr},
    {"AL2O3", &OxideWeights::AL2O3, 50.9806, &CationValues::Al},
    {"CR2O3", &OxideWeights::CR2O3, 75.9951, &CationValues::Cr},
    {"FE2O3", &OxideWeights::FE2O3, 79.8461, &CationValues::Fe3},
    {"FEO", &OxideWeights::FEO, 71.8464, &CationValues::Fe2},
    {"MNO", &OxideWeights::MNO, 70.9374, &CationValues::Mn},
    {"NIO", &OxideWeights::NIO, 74.7094, &CationValues::Ni},
    {"MGO", &OxideWeights::MGO, 40.3114, &CationValues::Mg},
    {"CAO", &OxideWeights::CAO, 56.0794, &CationValues::Ca},
    {"SRO", &OxideWeights::SRO, 103.6194, &CationValues::Sr},
    {"BAO", &OxideWeights::BAO, 153.3394, &CationValues::Ba},
    {"NA2O", &OxideWeights::NA2O, 30.9895, &CationValues::Na},
    {"K2O", &OxideWeights::K2O, 47.0975, &CationValues::K},
    {"P2O5", &OxideWeights::P2O5, 70.9723, &CationValues::P},
    {"SO3", &OxideWeights::SO3, 80.0622, &CationValues::S6},
    {"S", &OxideWeights::S, 32.064, &CationValues::S},
    {"CL", &OxideWeights::CL, 35.453, &CationValues::Cl},
    {"F", &OxideWeights::F, 18.9984, &CationValues::F},
    {"CO2", &OxideWeights::CO2, 44.00995, &CationValues::C},
};

// All 21 cation members. They are used to check that no other cation picks up a value and to sum
// the percentages.
const CationField kAllCations[] = {
    &CationValues::Si, &CationValues::Ti, &CationValues::Zr, &CationValues::Al,
    &CationValues::Cr, &CationValues::Fe3, &CationValues::Fe2, &CationValues::Mn,
    &CationValues::Ni, &CationValues::Mg, &CationValues::Ca, &CationValues::Sr,
    &CationValues::Ba, &CationValues::Na, &CationValues::K, &CationValues::P,
    &CationValues::S6, &CationValues::S, &CationValues::Cl, &CationValues::F,
    &CationValues::C,
};

// What the sample reading leaves before the chemistry runs.
NormState WithRatioPresets()
{
    NormState s;
    // The ratio cases expect 1.0 wherever a guard keeps a preset, so they depend on the presets
    // set here.
    SetRatioPresets(s);
    return s;
}

// Every oxide but ZRO2 is nonzero, so each major and minor cation except Zr is positive. The merge
// and percentage tests rely on that, for example when they check that Mn and Ba are above 0.
NormState Basalt()
{
    NormState s = WithRatioPresets();
    OxideWeights &w = s.OxideWt;
    w.SIO2 = 49.2;
    w.TIO2 = 1.8;
    w.AL2O3 = 15.1;
    w.CR2O3 = 0.05;
    w.FE2O3 = 2.4;
    w.FEO = 8.6;
    w.MNO = 0.17;
    w.NIO = 0.02;
    w.MGO = 7.9;
    w.CAO = 10.8;
    w.SRO = 0.04;
    w.BAO = 0.03;
    w.NA2O = 2.6;
    w.K2O = 0.7;
    w.P2O5 = 0.25;
    w.SO3 = 0.1;
    w.S = 0.05;
    w.CL = 0.03;
    w.F = 0.04;
    w.CO2 = 0.2;
    return s;
}

class CationProportions : public testing::Test
{
protected:
    // The floating-point flags are sticky. Clearing them stops a fault left by an earlier test
    // from making a later check throw.
    void SetUp() override { ClearFloatingPointFaults(); }
};

TEST_F(CationProportions, EachOxideGoesToItsOwnCationByItsOwnDivisor)
{
    // Only one oxide is set at a time, and its weight equals its own divisor. The cation it feeds
    // must then read exactly 1.0 and all others exactly 0, so a wrong divisor or a swapped target
    // fails the exact comparison.
    for (const Conversion &row : kConversions) {
        SCOPED_TRACE(row.name);
        NormState s;
        s.OxideWt.*row.oxide = row.divisor;
        OxidesToCations(s);
        for (CationField cation : kAllCations) {
            EXPECT_EQ(s.CationWork.*cation, cation == row.cation ? 1.0 : 0.0);
        }
    }
}

TEST_F(CationProportions, DeLaRocheAndMilliCationsUseTheUnmergedProportions)
{
    NormState s = Basalt();
    OxidesToCations(s);
    // The values are read straight after OxidesToCations, before ScaleCationsToPercent merges the
    // minor cations into Fe2 and Ca.
    const CationValues &c = s.CationWork;
    // Worked in Python from the divisors: R1 = 1000 (4 Si - 11 (Na + K) - 2 (Fe2 + Fe3 + Ti)),
    // R2 = 1000 (2 Mg + Al + 6 Ca); Mn, Ni, Sr and Ba play no part.
    EXPECT_NEAR(s.R1, 1844.4146930948366, 1e-9);
    EXPECT_NEAR(s.R2, 1843.6442964839307, 1e-9);
    // MilliCations must be exactly 1000 times the unmerged proportions, not merely close to them.
    EXPECT_EQ(s.MilliCations.Fe2, 1000 * c.Fe2);
    EXPECT_EQ(s.MilliCations.Ca, 1000 * c.Ca);
    EXPECT_EQ(s.MilliCations.Ti, 1000 * c.Ti);
}

// The inputs are eight oxide weights; every other oxide stays 0. The expected values are nine
// ratio fields.
struct RatioCase
{
    const char *name;
    double sio2, al2o3, fe2o3, feo, mno, mgo, na2o, k2o;
    double wagpaitic, agpaitic, wfemgrat, femgrat, afma, afmf, afmm, oxidrat, alkrat;
};

// Expected values hand-worked from the proportions (oxide / divisor); 1.0 marks a preset kept.
const RatioCase kRatioCases[] = {
    // Nothing but LOI and H2O-: OXIDRAT and ALKRAT fall to 0, the rest keep the preset.
    {"volatiles only", 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0},
    // No Al: both agpaitic indices keep the preset. Na = K = 1, so a = 1; f = 0.5 Fe3 + Fe2.
    {"no alumina", 50, 0, 79.8461, 71.8464, 0, 40.3114, 30.9895, 47.0975,
     1, 1, 100 * (0.55847 * 2) / (0.55847 * 2 + 0.24312), 100 * 2.0 / 3.0,
     100 * 1 / 3.5, 100 * 1.5 / 3.5, 100 * 1 / 3.5, 100 * 1 / 1.5, 50},
    // No alkalis: ALKRAT is 0 and so is AFMA, while Fe and Mg are present.
    {"no alkalis", 50, 50.9806, 0, 71.8464, 70.9374, 0, 0, 0,
     0, 0, 100, 100, 0, 100, 0, 100, 0},
    // Al = 1, Na = 2, K = 0: a = 1.
    {"sodic", 50, 50.9806, 0, 0, 0, 40.3114, 61.979, 0,
     22.9898 * 2 / 0.269815, 200, 0, 0, 50, 0, 50, 0, 100},
};

TEST_F(CationProportions, RatiosAndTheirGuards)
{
    // Each case runs OxidesToCations and then CalcCationRatios, and every ratio is checked to
    // within 1e-9.
    for (const RatioCase &c : kRatioCases) {
        SCOPED_TRACE(c.name);
        NormState s = WithRatioPresets();
        s.OxideWt.SIO2 = c.sio2;
        s.OxideWt.AL2O3 = c.al2o3;
        s.OxideWt.FE2O3 = c.fe2o3;
        s.OxideWt.FEO = c.feo;
        s.OxideWt.MNO = c.mno;
        s.OxideWt.MGO = c.mgo;
        s.OxideWt.NA2O = c.na2o;
        s.OxideWt.K2O = c.k2o;
        // The volatiles are set in every case, so "volatiles only" has every cation at 0 while the
        // sample itself is not empty.
        s.OxideWt.LOI = 3;
        s.OxideWt.H2OM = 0.5;
        OxidesToCations(s);
        CalcCationRatios(s);
        EXPECT_NEAR(s.WAGPAITIC, c.wagpaitic, 1e-9);
        EXPECT_NEAR(s.AGPAITIC, c.agpaitic, 1e-9);
        EXPECT_NEAR(s.WFEMGRAT, c.wfemgrat, 1e-9);
        EXPECT_NEAR(s.FEMGRAT, c.femgrat, 1e-9);
        EXPECT_NEAR(s.AFMA, c.afma, 1e-9);
        EXPECT_NEAR(s.AFMF, c.afmf, 1e-9);
        EXPECT_NEAR(s.AFMM, c.afmm, 1e-9);
        EXPECT_NEAR(s.OXIDRAT, c.oxidrat, 1e-9);
        EXPECT_NEAR(s.ALKRAT, c.alkrat, 1e-9);
    }
}

// The loop searches at most 64 neighbouring doubles. It steps Fe2 down when 0.55847 × Fe2 is above
// 0.24312 and up otherwise, until the Fe-Mg divisor is exactly 0 in double arithmetic.
TEST_F(CationProportions, NegativeMagnesiaCanZeroTheFeMgDivisor)
{
    // Find an Fe2 whose element-mass term exactly cancels 0.24312 x Mg for Mg = -1.
    double fe2 = 0.24312 / 0.55847;
    for (int step = 0; step < 64 && 0.55847 * fe2 + 0.24312 * -1.0 != 0; ++step) {
        fe2 = std::nextafter(fe2, 0.55847 * fe2 > 0.24312 ? 0.0 : 1.0);
    }
    NormState s = WithRatioPresets();
    s.CationWork.Fe2 = fe2;
    s.CationWork.Mg = -1;
    // This confirms that the search succeeded, with Fe3 and Mn at 0. If it failed, the test stops
    // here instead of passing or failing for the wrong reason.
    ASSERT_EQ(0.55847 * (s.CationWork.Fe2 + s.CationWork.Fe3) + 0.54938 * s.CationWork.Mn
                  + 0.24312 * s.CationWork.Mg,
              0.0);
    EXPECT_EQ(test::thrownMessage([&] { CalcCationRatios(s); }),
              QStringLiteral("Floating point division by zero"));
}

TEST_F(CationProportions, PercentagesWithoutCrSumTo100AndKeepCalcium)
{
    NormState s = Basalt();
    OxidesToCations(s);
    // A copy is kept because ScaleCationsToPercent rewrites CationWork; the copy holds the
    // proportions as OxidesToCations left them.
    const CationValues proportions = s.CationWork;
    ScaleCationsToPercent(s);
    const CationValues &pct = s.CationPct;

    double sumWithoutCr = 0;
    for (CationField cation : kAllCations) {
        if (cation != &CationValues::Cr) {
            sumWithoutCr += pct.*cation;
        }
    }
    EXPECT_NEAR(sumWithoutCr, 100, 1e-12);
    // CationSum is the divisor of the scaling, so it can be recovered from any one cation: 100 ×
    // Si proportion / Si percentage.
    EXPECT_DOUBLE_EQ(s.CationSum, 100 * proportions.Si / pct.Si);
    // Calcium is scaled like every other cation, not lost or left as a proportion.
    EXPECT_DOUBLE_EQ(pct.Ca, proportions.Ca * 100 / s.CationSum);
    // Cr is no term of the sum, yet it is scaled by the same CationSum.
    EXPECT_DOUBLE_EQ(pct.Cr, proportions.Cr * 100 / s.CationSum);
    // CationTotal is the 100 of the summed cations plus Cr, minus S, Cl and F.
    EXPECT_NEAR(s.CationTotal, 100 + pct.Cr - pct.S - pct.Cl - pct.F, 1e-12);
}

TEST_F(CationProportions, MinorCationsAreMergedOnlyForTheAllocation)
{
    NormState s = Basalt();
    OxidesToCations(s);
    const CationValues proportions = s.CationWork;
    ScaleCationsToPercent(s);
    const CationValues &pct = s.CationPct;
    const CationValues &work = s.CationWork;

    // After scaling, CationWork holds the percentages for the allocation steps, with Fe2 = Fe2 +
    // Mn + Ni and Ca = Ca + Sr + Ba. CationPct keeps each cation alone.
    EXPECT_EQ(work.Fe2, pct.Fe2 + pct.Mn + pct.Ni);
    EXPECT_EQ(work.Ca, pct.Ca + pct.Sr + pct.Ba);
    EXPECT_GT(pct.Mn, 0);
    EXPECT_GT(pct.Ba, 0);
    EXPECT_LT(pct.Fe2, work.Fe2);
    EXPECT_LT(pct.Ca, work.Ca);
    // The four minor cations are left in CationWork as unscaled proportions, not replaced by their
    // percentages.
    for (CationField minor : {&CationValues::Mn, &CationValues::Ni, &CationValues::Sr,
                              &CationValues::Ba}) {
        EXPECT_EQ(work.*minor, proportions.*minor);
    }
    EXPECT_EQ(work.Si, pct.Si);
}

TEST_F(CationProportions, EmptySumsBecomeOne)
{
    // Each case sets LOI 12 and either no oxide or CR2O3 alone.
    struct Case { const char *name; double cr2o3; double crPct; };
    // Cr alone is no term of the sum, so with nothing else it is scaled by 100.
    const Case cases[] = {{"volatiles only", 0, 0}, {"chromium only", 75.9951, 100}};
    // A zero sum is replaced by 1, so the percentages become 100 × the proportion. CR2O3 at its
    // own divisor gives Cr 1, so Cr reads 100 and so does CationTotal.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NormState s = WithRatioPresets();
        s.OxideWt.LOI = 12;
        s.OxideWt.CR2O3 = c.cr2o3;
        OxidesToCations(s);
        ScaleCationsToPercent(s);
        EXPECT_EQ(s.CationSum, 1);
        EXPECT_EQ(s.CationPct.Cr, c.crPct);
        EXPECT_EQ(s.CationTotal, c.crPct);
        EXPECT_EQ(s.CationPct.Si, 0);
        EXPECT_EQ(s.R1, 0);
        EXPECT_EQ(s.R2, 0);
    }
}

TEST_F(CationProportions, OverflowEndsTheStep)
{
    NormState s = WithRatioPresets();
    // The quotient max/2 / 60.0848 still fits in a double. The thousandfold terms of R1 and the
    // milli-cations do not, so OxidesToCations itself must report the overflow.
    s.OxideWt.SIO2 = std::numeric_limits<double>::max() / 2;
    EXPECT_EQ(test::thrownMessage([&] { OxidesToCations(s); }),
              QStringLiteral("Floating point overflow"));
    // A proportion sum just above 0 after a negative value scales beyond the double range.
    NormState tiny = WithRatioPresets();
    // Si and Al cancel and leave a sum near 1e-300, so scaling Si by 100 / sum goes far beyond the
    // double range.
    tiny.CationWork.Si = 1e300;
    tiny.CationWork.Al = -1e300;
    tiny.CationWork.Na = 1e-300;
    EXPECT_THROW(ScaleCationsToPercent(tiny), Error);
}

} // namespace
} // namespace vesk
