// Whole runs over published analyses of real rocks: a basalt (BHVO-2), a peralkaline rhyolite
// standing for the granites (V093-AEBW0001), a nephelinite (V212-CBST0001) and a
// carbonate-bearing altered basalt (BM, 1.34 wt % CO2), in all three norms, with and without
// the recalculation to 100 %.
//
// How the expected figures were obtained:
// - BHVO-2 CIPW: the key cation-norm figures were worked out independently, step by step,
//   from the analysis (cation proportions, per cents with Mn + Ni merged into Fe2 and Sr + Ba
//   into Ca, then apatite with F, chromite, ilmenite, fluorite, zircon, orthoclase, albite,
//   anorthite, magnetite, the Fe-Mg pool, wollastonite and hypersthene, diopside); silica is
//   left over, so no silica-deficiency step runs.
// - Every rock and norm: invariants that hold whatever the figures are. Every cation per
//   cent ends in a mineral or in the residue (the published ratios, such as 1.66667 for
//   5/3, shift this by less than 1e-3); the weight norm without recalculation, plus the
//   residues weighed as their oxides, comes within 0.1 wt % of the anhydrous oxide total
//   (the oxygen that Cl, F and S replace is not weighed; a Mesonorm that cannot make up a
//   silica deficiency leaves a negative Si residue, so its weight norm exceeds the
//   analysis); the recalculation scales every weight by one factor and leaves the
//   cation norm alone; minerals of the other norms stay 0.
// - The character of each rock's norm from petrography: the rhyolite is quartz-normative
//   with acmite (CIPW) or riebeckite (Mesonorm); the nephelinite has nepheline and no
//   quartz; the carbonate-bearing basalt holds all its CO2 as calcite.

#include "NormRunFixture.h"
#include "ReferenceRocks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk {
namespace {

using test::NormRun;
using Record = std::map<QString, double>;

double value(const Record &r, const char *name)
{
    return r.at(QLatin1String(name));
}

TEST(ReferenceRockRun, BasaltCipwKeyFigures)
{
    NormRun r;
    r.addSample(QStringLiteral("BHVO-2"), test::referenceRock(QStringLiteral("BHVO-2")));
    r.run('0', false);
    ASSERT_EQ(r.dm.cdsNormsMin.recordCount(), 1);
    const Record rec = r.resultRecord(0);
    const struct
    {
        const char *name;
        double expected;
    } figures[] = {
        {"AP", 0.6492504372002335},  {"CM", 0.0459245688522691},  {"IL", 3.8874824656556513},
        {"FL", 0.05797679612856678}, {"Z", 0.02142185705939578},  {"OR", 3.140447985579585},
        {"PLAB", 20.37626223161521}, {"PLAN", 25.90204643312152}, {"MT", 4.1474973247622025},
        {"WO", 0},                   {"HY", 13.940725790901318},  {"DI", 24.137827001636545},
        {"OL", 0},                   {"QZ", 3.7237528374719204},
    };
    for (const auto &f : figures)
        EXPECT_NEAR(value(rec, f.name), f.expected, 1e-9) << f.name;
    EXPECT_NEAR(value(rec, "ENHY"), 78.45528309621511, 1e-9); // 100 x XMg of the pool
}

struct RockCase
{
    const char *id;
    void (*checkCharacter)(const Record &r, char normTypeCode);
};

void rhyolite(const Record &r, char code)
{
    EXPECT_GT(value(r, "QZ"), 20);
    EXPECT_EQ(value(r, "NE"), 0);
    EXPECT_NEAR(value(r, "QZABORTQZ") + value(r, "QZABORTAB") + value(r, "QZABORTOR"), 100,
                1e-9);
    if (code == '0') {
        EXPECT_GT(value(r, "AC"), 0); // more Na than Al leaves for albite
    } else {
        EXPECT_GT(value(r, "HORI"), 0);
    }
}

void basalt(const Record &r, char code)
{
    EXPECT_GT(value(r, "PLAN"), 20);
    EXPECT_EQ(value(r, "NE"), 0);
    if (code == '2') {
        EXPECT_GT(value(r, "HOACT"), 0);
    } else {
        EXPECT_GT(value(r, "DI"), 0);
    }
}

void nephelinite(const Record &r, char)
{
    EXPECT_GT(value(r, "NE"), 5);
    EXPECT_EQ(value(r, "QZ"), 0);
    EXPECT_EQ(value(r, "QZABORTQZ") + value(r, "QZABORTAB") + value(r, "QZABORTOR"), 0);
    EXPECT_NEAR(value(r, "QZNEKPTQZ") + value(r, "QZNEKPTNE") + value(r, "QZNEKPTKP"), 100,
                1e-9);
}

void carbonateBasalt(const Record &r, char)
{
    // CO2 1.34 wt %: C = 1.34 / 44.00995 of the proportions, all of it in calcite (2 units
    // per C); checked against the cation record's C below.
    EXPECT_GT(value(r, "CC"), 0);
}

const RockCase rocks[] = {
    {"BHVO-2", basalt},
    {"V093-AEBW0001", rhyolite},
    {"V212-CBST0001", nephelinite},
    {"BM", carbonateBasalt},
};

// Cation units: every cation per cent is in a mineral or left in a reservoir.
void checkUnitsConserved(const NormState &s)
{
    const CationValues &p = s.CationPct;
    const double all = p.Si + p.Ti + p.Zr + p.Al + p.Cr + p.Fe3 + p.Fe2 + p.Mn + p.Ni + p.Mg
        + p.Ca + p.Sr + p.Ba + p.Na + p.K + p.P + p.S6 + p.S + p.Cl + p.F + p.C;
    const CationValues &w = s.CationWork;
    const double residue = w.Si + w.Ti + w.Zr + w.Al + w.Cr + w.Fe3 + w.Fe2 + w.Mg + w.Ca + w.Na
        + w.K + w.P + w.S6 + w.S + w.Cl + w.F + w.C;
    EXPECT_NEAR(s.TOTAL + residue, all, 1e-3);
}

// The residues in wt % of the sample, each weighed as the oxide it came from.
double residueWeight(const NormState &s)
{
    const CationValues &w = s.CationWork;
    const double perCent = w.Si * 60.0848 + w.Ti * 79.89881 + w.Zr * 123.2188 + w.Al * 50.9806
        + w.Cr * 75.9951 + w.Fe3 * 79.8461 + w.Fe2 * 71.8464 + w.Mg * 40.3114 + w.Ca * 56.0794
        + w.Na * 30.9895 + w.K * 47.0975 + w.P * 70.9723 + w.S6 * 80.0622 + w.S * 32.064
        + w.Cl * 35.453 + w.F * 18.9984 + w.C * 44.00995;
    return perCent * 0.01 * s.CationSum;
}

void checkOnlyItsOwnMinerals(const Record &r, char code)
{
    const char *const cipwOnly[] = {"AC", "IL", "PF", "CS", "LC", "KP"};
    const char *const mesoOnly[] = {"BI", "HO", "HOACT", "HOED", "HORI", "SPNL"};
    for (const char *name : code == '0' ? mesoOnly : cipwOnly) {
        EXPECT_EQ(value(r, name), 0) << name;
        EXPECT_EQ(value(r, (std::string("W") + name).c_str()), 0) << name;
    }
    if (code == '2') {
        EXPECT_EQ(value(r, "DI"), 0);
    }
}

TEST(ReferenceRockRun, AllNormsWithAndWithoutRecalculation)
{
    const char *const cationNorm[] = {"QZ", "OR", "PLAB", "PLAN", "NE", "DI", "HY", "OL",
                                      "MT", "AP", "TOTAL", "SALIC", "FEMIC", "DIFFIND"};
    const char *const weightNorm[] = {"WQZ", "WOR", "WPLAB", "WPLAN", "WNE", "WDI", "WHY",
                                      "WOL", "WMT", "WAP", "WSALIC", "WFEMIC", "WDIFFIND"};
    for (const RockCase &rock : rocks) {
        const test::Analysis analysis = test::referenceRock(QLatin1String(rock.id));
        ASSERT_FALSE(analysis.empty()) << rock.id;
        for (const char code : {'0', '1', '2'}) {
            SCOPED_TRACE(std::string(rock.id) + " norm " + code);
            NormRun plain;
            plain.addSample(QLatin1String(rock.id), analysis);
            plain.run(code, false);
            NormRun recalculated;
            recalculated.addSample(QLatin1String(rock.id), analysis);
            recalculated.run(code, true);
            ASSERT_EQ(plain.dm.cdsNormsMin.recordCount(), 1);
            ASSERT_EQ(recalculated.dm.cdsNormsMin.recordCount(), 1);
            const Record p = plain.resultRecord(0);
            const Record q = recalculated.resultRecord(0);

            rock.checkCharacter(p, code);
            checkOnlyItsOwnMinerals(p, code);
            checkUnitsConserved(plain.s);
            const OxideWeights &ox = plain.s.OxideWt;
            EXPECT_NEAR(value(p, "WTOTAL") + residueWeight(plain.s), ox.TOTAL - ox.LOI - ox.H2OM,
                        0.1);

            EXPECT_NEAR(value(q, "WTOTAL"), 100, 1e-9);
            const double factor = 100 / value(p, "WTOTAL");
            for (const char *name : weightNorm)
                EXPECT_NEAR(value(q, name), value(p, name) * factor, 1e-9) << name;
            for (const char *name : cationNorm)
                EXPECT_EQ(value(q, name), value(p, name)) << name;
        }
    }
}

TEST(ReferenceRockRun, CarbonateGoesWhollyIntoCalcite)
{
    NormRun r;
    r.addSample(QStringLiteral("BM"), test::referenceRock(QStringLiteral("BM")));
    r.run('0', false);
    const double carbon = r.cationRecord(0).at(QStringLiteral("C"));
    EXPECT_GT(carbon, 0);
    EXPECT_NEAR(r.resultRecord(0).at(QStringLiteral("CC")), 2 * carbon, 1e-12);
    EXPECT_EQ(r.s.CationWork.C, 0);
}

} // namespace
} // namespace vesk
