// The step lists of the norms on hand-made cation per cents (only the reservoirs named are
// non-zero), worked out by hand step by step; the comments give the path.

#include "engine/NormSequence.h"
#include "engine/NormState.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

constexpr double tolerance = 1e-12;

NormState cations(double si, double al, double na, double ca, double mg)
{
    NormState s;
    s.CationWork.Si = si;
    s.CationWork.Al = al;
    s.CationWork.Na = na;
    s.CationWork.Ca = ca;
    s.CationWork.Mg = mg;
    return s;
}

TEST(RunCipwSteps, EnoughSilicaRunsNoDesilication)
{
    // Albite takes Si 15, hypersthene Si 20; 10 is left as quartz.
    NormState s = cations(45, 5, 5, 0, 20);
    RunCipwSteps(s);
    EXPECT_DOUBLE_EQ(s.PLAB, 25);
    EXPECT_DOUBLE_EQ(s.HY, 40);
    EXPECT_DOUBLE_EQ(s.QZ, 10);
    EXPECT_EQ(s.OL, 0);
    EXPECT_EQ(s.NE, 0);
    EXPECT_EQ(s.CationWork.Si, 0);
}

TEST(RunCipwSteps, StopsConvertingOnceTheDeficiencyIsMadeUp)
{
    // Si 30 - 15 (albite) - 20 (hypersthene) = -5; hypersthene alone covers it, so albite
    // keeps all its silica.
    NormState s = cations(30, 5, 5, 0, 20);
    RunCipwSteps(s);
    EXPECT_DOUBLE_EQ(s.OL, 15);
    EXPECT_DOUBLE_EQ(s.HY, 20);
    EXPECT_DOUBLE_EQ(s.PLAB, 25);
    EXPECT_EQ(s.NE, 0);
    EXPECT_EQ(s.QZ, 0);
    EXPECT_EQ(s.CationWork.Si, 0);
}

TEST(RunCipwSteps, NextStepTakesWhatThePreviousLeft)
{
    // Si 22 - 35 = -13: all hypersthene (40) makes up 10, titanite has none, albite makes up
    // the last 3 (2.5 x 3 = 7.5 of its 25 units become 4.5 of nepheline).
    NormState s = cations(22, 5, 5, 0, 20);
    RunCipwSteps(s);
    EXPECT_DOUBLE_EQ(s.OL, 30);
    EXPECT_EQ(s.HY, 0);
    EXPECT_NEAR(s.NE, 4.5, tolerance);
    EXPECT_NEAR(s.PLAB, 17.5, tolerance);
    EXPECT_EQ(s.LC, 0);
    EXPECT_EQ(s.CationWork.Si, 0);
}

TEST(RunCipwSteps, TitaniteRoundingLeavesWorkForAlbite)
{
    // Si 3 - 3 (albite) - 1 (titanite) = -1 with titanite exactly 3 x D: the titanite step
    // leaves -0.0001, which albite then covers.
    NormState s = cations(3, 1, 1, 1, 0);
    s.CationWork.Ti = 1;
    RunCipwSteps(s);
    EXPECT_NEAR(s.PF, 2.00001, tolerance);
    EXPECT_EQ(s.SP, 0);
    EXPECT_NEAR(s.NE, 0.00015, tolerance);
    EXPECT_NEAR(s.PLAB, 4.99975, tolerance);
    EXPECT_EQ(s.CationWork.Si, 0);
    EXPECT_DOUBLE_EQ(s.CaCorrection, 1);
}

TEST(RunCipwSteps, DiopsideOnlyWithPositiveHypersthene)
{
    // A negative MgO makes the pool -1 and HY -2: diopside is skipped, so WO keeps all Ca
    // (run, it would have made DI -4 and WO 8).
    NormState s = cations(50, 0, 0, 3, -1);
    RunCipwSteps(s);
    EXPECT_DOUBLE_EQ(s.HY, -2);
    EXPECT_DOUBLE_EQ(s.WO, 6);
    EXPECT_EQ(s.DI, 0);
}

TEST(RunCipwSteps, ResetsCaCorrection)
{
    NormState s = cations(50, 0, 0, 3, 0);
    s.CaCorrection = 42;
    RunCipwSteps(s);
    EXPECT_EQ(s.CaCorrection, 0);
}

TEST(NormVariants, SameCationsInCipwAndBothMesonorms)
{
    // Ca 3 and Mg 2 without K: no biotite. CIPW and bi + px: WO 6 and HY 4 make DI 8, WO 2.
    // bi + hb: the pool limits actinolite (HOACT 6), Ca 2.2 is left for WO 4.4.
    struct Expected
    {
        char code;
        bool meso;
        double di, wo, hy, hoact, ho, qz;
    };
    const Expected cases[] = {
        {'0', false, 8, 2, 0, 0, 0, 45},
        {'1', true, 8, 2, 0, 0, 0, 45},
        {'2', true, 0, 4.4, 0, 6, 6, 44.6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        NormState s = cations(50, 0, 0, 3, 2);
        s.NormTypeCode = c.code;
        if (c.meso)
            RunMesoSteps(s);
        else
            RunCipwSteps(s);
        EXPECT_NEAR(s.DI, c.di, tolerance);
        EXPECT_NEAR(s.WO, c.wo, tolerance);
        EXPECT_NEAR(s.HY, c.hy, tolerance);
        EXPECT_NEAR(s.HOACT, c.hoact, tolerance);
        EXPECT_NEAR(s.HO, c.ho, tolerance);
        EXPECT_NEAR(s.QZ, c.qz, tolerance);
    }
}

TEST(RunMesoSteps, SilicaPoorHornblendeSampleFormsEdenite)
{
    // bi + hb, Si 10, Al 2, Na 2, Ca 2, Mg 10. Albite: PLAB 10, Si 4. Actinolite: the pool
    // (10 >= 5) lets Ca limit: HOACT 15, Si 4 - 8 = -4, pool 5 -> HY 10, Si -9.
    // Actinolite step: HOACT 15 >= 3 x 10 fails, actinolite is scarcer; 15 > 3.75 x 9 fails:
    // all of it: HOED 16.005, PLAB 10 - 4.995 = 5.005, Si -9 + 4.005 = -4.995.
    // Hypersthene step: HY 10 <= 4 x 4.995: OL 7.5, Si -2.495. No corundum: olivine step
    // does nothing. Albite step: 5.005 > 2.5 x 2.495 = 6.2375 fails: NE 3.003, Si -0.493.
    NormState s = cations(10, 2, 2, 2, 10);
    s.NormTypeCode = '2';
    RunMesoSteps(s);
    EXPECT_NEAR(s.HOED, 16.005, tolerance);
    EXPECT_EQ(s.HOACT, 0);
    EXPECT_DOUBLE_EQ(s.OL, 7.5);
    EXPECT_NEAR(s.NE, 3.003, tolerance);
    EXPECT_EQ(s.PLAB, 0);
    EXPECT_NEAR(s.HO, 16.005, tolerance);
    EXPECT_NEAR(s.CationWork.Si, -0.493, tolerance);
    EXPECT_EQ(s.QZ, 0);
}

} // namespace
} // namespace vesk
