/*
 * Checks the QzAbOr, QzNeKp and AnAbOr diagram steps, each in cation and weight form, on states
 * that Diagrams builds from a set of felsic minerals. Diagrams presets all six coordinate triples
 * to -1, then runs the weight norm and the three diagrams. A diagram that is not drawn therefore
 * passes only if its step writes zeros. The tests check which diagrams are drawn and a few corner
 * values. They also check that recalculating the weight norm to 100 leaves the coordinates in
 * place.
 */
#include "engine/CheckedMath.h"
#include "engine/TernaryCoordinates.h"
#include "engine/WeightNorm.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using Value = double NormState::*;

// Pointers to members, so one triple picks the same three coordinates out of any NormState.
struct Triple { Value a, b, c; };

const Triple kQzAbOrCation{&NormState::QZABORTQZ, &NormState::QZABORTAB, &NormState::QZABORTOR};
const Triple kQzAbOrWeight{&NormState::QZABORWTQZ, &NormState::QZABORWTAB, &NormState::QZABORWTOR};
const Triple kQzNeKpCation{&NormState::QZNEKPTQZ, &NormState::QZNEKPTNE, &NormState::QZNEKPTKP};
const Triple kQzNeKpWeight{&NormState::QZNEKPWTQZ, &NormState::QZNEKPWTNE, &NormState::QZNEKPWTKP};
const Triple kAnAbOrCation{&NormState::ORABANTAN, &NormState::ORABANTAB, &NormState::ORABANTOR};
const Triple kAnAbOrWeight{&NormState::ORABANWTAN, &NormState::ORABANWTAB, &NormState::ORABANWTOR};
// The order, cation then weight for each diagram, is the order of the drawn flags in
// WhichDiagramsAreDrawn.
const Triple kAllTriples[] = {kQzAbOrCation, kQzAbOrWeight, kQzNeKpCation,
                              kQzNeKpWeight, kAnAbOrCation, kAnAbOrWeight};

// or_ because or is an alternative token in C++; cases give the fields in this order.
struct Felsic { double qz, or_, plab, plan, ne, lc, kp; };

// Runs the weight norm and the three diagrams as the drivers do, starting from stale values.
NormState Diagrams(const Felsic &f, bool recalculate = false)
{
    ClearFloatingPointFaults();
    NormState s;
    for (const Triple &t : kAllTriples) {
        // With -1 preset, an undrawn diagram only reads as all zero if its step writes the zeros
        // itself.
        s.*t.a = s.*t.b = s.*t.c = -1;
    }
    s.CationSum = 120;
    s.QZ = f.qz;
    s.OR = f.or_;
    s.PLAB = f.plab;
    s.PLAN = f.plan;
    s.NE = f.ne;
    s.LC = f.lc;
    s.KP = f.kp;
    s.MT = 3; // a femic mineral so that recalculation changes the felsic weights
    CalcMineralWeights(s);
    CalcMineralRatios(s);
    CalcDifferentiationIndex(s);
    CalcNormTotals(s);
    // Recalculation runs before the diagrams, so the recalculated state's diagrams come from the
    // rescaled weights.
    if (recalculate) {
        RecalcWeightNormTo100(s);
    }
    CalcAnAbOrDiagram(s);
    CalcQzNeKsDiagram(s);
    CalcQzAbOrDiagram(s);
    return s;
}

double Sum(const NormState &s, const Triple &t) { return s.*t.a + s.*t.b + s.*t.c; }

// Exact comparison: an undrawn diagram must hold 0, not merely something near it.
bool AllZero(const NormState &s, const Triple &t)
{
    return s.*t.a == 0 && s.*t.b == 0 && s.*t.c == 0;
}

TEST(TernaryCoordinates, WhichDiagramsAreDrawn)
{
    struct Case { const char *name; Felsic felsic; bool qzAbOr, qzNeKp, anAbOr; };
    // Quartz alone draws QzAbOr and QzNeKp but not AnAbOr. LC, or NE with KP, without feldspar
    // draws only QzNeKp. With nothing felsic, all six triples must be 0.
    const Case cases[] = {
        {"granite", {30, 20, 25, 5, 0, 0, 0}, true, true, true},
        {"nepheline", {0, 10, 20, 8, 4, 0, 0}, false, true, true},
        {"leucite, no feldspar", {0, 0, 0, 0, 0, 6, 0}, false, true, false},
        {"kaliophilite, no feldspar", {0, 0, 0, 0, 2, 0, 3}, false, true, false},
        {"quartz only", {12, 0, 0, 0, 0, 0, 0}, true, true, false},
        {"nothing felsic", {0, 0, 0, 0, 0, 0, 0}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NormState s = Diagrams(c.felsic);
        // Both forms of a diagram are drawn or not together, so each flag appears twice, in
        // kAllTriples order.
        const bool drawn[] = {c.qzAbOr, c.qzAbOr, c.qzNeKp, c.qzNeKp, c.anAbOr, c.anAbOr};
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            if (drawn[i]) {
                EXPECT_NEAR(Sum(s, kAllTriples[i]), 100, 1e-9);
            } else {
                EXPECT_TRUE(AllZero(s, kAllTriples[i]));
            }
        }
    }
}

TEST(TernaryCoordinates, CornerValues)
{
    const NormState quartz = Diagrams({12, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(quartz.QZABORTQZ, 100);
    EXPECT_EQ(quartz.QZABORWTQZ, 100);
    EXPECT_EQ(quartz.QZNEKPTQZ, 100);
    EXPECT_EQ(quartz.QZNEKPWTQZ, 100);
    EXPECT_EQ(quartz.QZNEKPWTNE, 0);

    const NormState plagioclase = Diagrams({0, 0, 30, 10, 0, 0, 0});
    EXPECT_EQ(plagioclase.ORABANTOR, 0);
    EXPECT_EQ(plagioclase.ORABANWTOR, 0);
    // In cation form AN is 100 x 10 / (10 + 30) = 25 with OR 0; the weight form instead weights
    // PLAN and PLAB by 55.642 and 52.4449 per unit.
    EXPECT_DOUBLE_EQ(plagioclase.ORABANTAN, 25);
    EXPECT_DOUBLE_EQ(plagioclase.ORABANWTAN, 100 * 10 * 55.642 / (10 * 55.642 + 30 * 52.4449));

    // Nepheline alone: Si 0.3333333 against Na 0.333333 per unit, so not exactly 50 : 50.
    const NormState nepheline = Diagrams({0, 0, 0, 0, 6, 0, 0});
    EXPECT_DOUBLE_EQ(nepheline.QZNEKPTQZ, 100 * 0.3333333 / (0.3333333 + 0.333333));
    EXPECT_NE(nepheline.QZNEKPTQZ, 50);
    EXPECT_DOUBLE_EQ(nepheline.QZNEKPWTNE, 100);
    // Exact equality: weight-form QZ must be precisely what remains after KP and NE.
    EXPECT_EQ(nepheline.QZNEKPWTQZ, 100 - nepheline.QZNEKPWTKP - nepheline.QZNEKPWTNE);

    // Orthoclase alone: kaliophilite is 0.56826 of its weight, the rest counts as quartz.
    const NormState orthoclase = Diagrams({0, 10, 0, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(orthoclase.QZNEKPWTKP, 56.826);
    EXPECT_DOUBLE_EQ(orthoclase.QZNEKPWTQZ, 100 - 56.826);
}

TEST(TernaryCoordinates, RecalculationTo100LeavesTheWeightCoordinates)
{
    const Felsic granite{30, 20, 25, 5, 0, 0, 0};
    const NormState plain = Diagrams(granite);
    const NormState recalculated = Diagrams(granite, true);
    // Each coordinate is a ratio within its diagram, so rescaling the norm to 100 may shift it
    // only by rounding, within 1e-10.
    for (const Triple &t : kAllTriples) {
        EXPECT_NEAR(recalculated.*t.a, plain.*t.a, 1e-10);
        EXPECT_NEAR(recalculated.*t.b, plain.*t.b, 1e-10);
        EXPECT_NEAR(recalculated.*t.c, plain.*t.c, 1e-10);
    }
}

} // namespace
} // namespace vesk
