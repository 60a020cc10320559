// Branches of every allocation step, each case worked out by hand from the mineral's
// composition in cation units. Cases on a boundary (Al = K, Na = Cl, ...) show which branch
// takes equality; where both branches give the same numbers there, the case still pins the
// amounts. Every variable a case does not name must stay as it was.

#include "StepVariables.h"

#include "engine/FerromagnesianAllocation.h"
#include "engine/MineralAllocation.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::checkStepCases;

// Each apatite case uses 1.66667 Ca per P. With Ca 10 and P 3, 5.00001 Ca is used, leaving
// 4.99999. CaCorrection grows by that amount only when F is positive (1 + 5.00001), and F loses
// 0.333333 per P (2 − 0.999999). Without F, CaCorrection is not in the expected list, so it must
// stay 1. The boundary case shows the rounded constant leaving P at −0.000002.
TEST(AllocApatite, FluorapatiteAndHydroxyapatiteBranches)
{
    checkStepCases({
        {"fluorapatite, Ca to spare", AllocApatite,
         {{"Ca", 10}, {"P", 3}, {"F", 2}, {"CaCorrection", 1}},
         {{"AP", 9}, {"Ca", 4.99999}, {"P", 0}, {"F", 1.000001}, {"CaCorrection", 6.00001}}},
        {"fluorapatite, Ca short, too little F leaves F negative", AllocApatite,
         {{"Ca", 3}, {"P", 3}, {"F", 0.1}, {"CaCorrection", 1}},
         {{"AP", 5.4}, {"Ca", 0}, {"P", 1.2}, {"F", -0.4999994}, {"CaCorrection", 4}}},
        {"without F, Ca to spare: no Ca correction", AllocApatite,
         {{"Ca", 10}, {"P", 3}, {"CaCorrection", 1}},
         {{"AP", 8.00001}, {"Ca", 4.99999}, {"P", 0}}},
        {"negative F counts as none", AllocApatite,
         {{"Ca", 10}, {"P", 3}, {"F", -1}},
         {{"AP", 8.00001}, {"Ca", 4.99999}, {"P", 0}}},
        {"Ca exactly 1.66667 x P takes the Ca-short branch", AllocApatite,
         {{"Ca", 1.66667}, {"P", 1}},
         {{"AP", 2.666672}, {"Ca", 0}, {"P", -0.000002}}},
        {"no P: nothing changes", AllocApatite,
         {{"Ca", 10}, {"F", 1}, {"CaCorrection", 2}},
         {{"AP", 0}}},
        {"P but no Ca: P stays as residue", AllocApatite, {{"P", 2}}, {{"AP", 0}}},
    });
}

// Halite uses the smaller of Na and Cl from both and gives HL at twice that amount. Thenardite
// takes 2 Na per S6 and gives 3 TH per S6 used. With Na 1, only 0.5 S6 is used, leaving 0.5 and
// giving TH 1.5.
TEST(AllocHaliteThenardite, SodiumSaltBranches)
{
    checkStepCases({
        {"halite, Na to spare", AllocHalite, {{"Na", 5}, {"Cl", 2}},
         {{"HL", 4}, {"Na", 3}, {"Cl", 0}}},
        {"halite, Na equal to Cl", AllocHalite, {{"Na", 2}, {"Cl", 2}},
         {{"HL", 4}, {"Na", 0}, {"Cl", 0}}},
        {"halite, Cl to spare", AllocHalite, {{"Na", 1}, {"Cl", 3}},
         {{"HL", 2}, {"Na", 0}, {"Cl", 2}}},
        {"thenardite, Na to spare", AllocThenardite, {{"Na", 5}, {"S6", 1}},
         {{"TH", 3}, {"Na", 3}, {"S6", 0}}},
        {"thenardite, Na equal to 2 x S6", AllocThenardite, {{"Na", 2}, {"S6", 1}},
         {{"TH", 3}, {"Na", 0}, {"S6", 0}}},
        {"thenardite, S6 to spare", AllocThenardite, {{"Na", 1}, {"S6", 1}},
         {{"TH", 1.5}, {"Na", 0}, {"S6", 0.5}}},
    });
}

// Pyrite and chromite both take 2 S or 2 Cr per Fe2 and give 3 per Fe2 used. With S 1 and Fe2 5,
// 0.5 Fe2 is used, leaving 4.5 and giving PY 1.5. Ilmenite takes Fe2 and Ti one for one and gives
// IL at twice the smaller.
TEST(AllocPyriteChromiteIlmenite, Fe2AccessoryBranches)
{
    checkStepCases({
        {"pyrite, S to spare", AllocPyrite, {{"S", 4}, {"Fe2", 1}},
         {{"PY", 3}, {"S", 2}, {"Fe2", 0}}},
        {"pyrite, S exactly 2 x Fe2", AllocPyrite, {{"S", 2}, {"Fe2", 1}},
         {{"PY", 3}, {"S", 0}, {"Fe2", 0}}},
        {"pyrite, Fe2 to spare", AllocPyrite, {{"S", 1}, {"Fe2", 5}},
         {{"PY", 1.5}, {"S", 0}, {"Fe2", 4.5}}},
        {"chromite, Cr to spare", AllocChromite, {{"Cr", 4}, {"Fe2", 1}},
         {{"CM", 3}, {"Cr", 2}, {"Fe2", 0}}},
        {"chromite, Fe2 to spare", AllocChromite, {{"Cr", 1}, {"Fe2", 5}},
         {{"CM", 1.5}, {"Cr", 0}, {"Fe2", 4.5}}},
        {"ilmenite, Fe2 to spare", AllocIlmenite, {{"Fe2", 5}, {"Ti", 2}},
         {{"IL", 4}, {"Fe2", 3}, {"Ti", 0}}},
        {"ilmenite, Fe2 equal to Ti", AllocIlmenite, {{"Fe2", 2}, {"Ti", 2}},
         {{"IL", 4}, {"Fe2", 0}, {"Ti", 0}}},
        {"ilmenite, Ti to spare", AllocIlmenite, {{"Fe2", 1}, {"Ti", 3}},
         {{"IL", 2}, {"Fe2", 0}, {"Ti", 2}}},
    });
}

// Fluorite does nothing unless F is above 0. Otherwise it takes 2 F per Ca, gives FL at 3 per Ca
// used and adds the Ca used to CaCorrection: with Ca 5 and F 1, 0.5 Ca goes, leaving 4.5. Calcite
// takes Ca and C one for one, gives CC at twice that amount and also adds the Ca used to
// CaCorrection (1 + 2 = 3).
TEST(AllocFluoriteCalcite, CalciumBoundForTheAlterationIndex)
{
    checkStepCases({
        {"fluorite, no F: nothing", AllocFluorite, {{"Ca", 5}}, {}},
        {"fluorite, negative F left by apatite: nothing", AllocFluorite,
         {{"Ca", 5}, {"F", -0.5}}, {}},
        {"fluorite, F to spare", AllocFluorite, {{"Ca", 1}, {"F", 4}, {"CaCorrection", 1}},
         {{"FL", 3}, {"Ca", 0}, {"F", 2}, {"CaCorrection", 2}}},
        {"fluorite, F exactly 2 x Ca", AllocFluorite, {{"Ca", 1}, {"F", 2}},
         {{"FL", 3}, {"Ca", 0}, {"F", 0}, {"CaCorrection", 1}}},
        {"fluorite, Ca to spare", AllocFluorite, {{"Ca", 5}, {"F", 1}},
         {{"FL", 1.5}, {"Ca", 4.5}, {"F", 0}, {"CaCorrection", 0.5}}},
        {"calcite, Ca to spare", AllocCalcite, {{"Ca", 5}, {"C", 2}, {"CaCorrection", 1}},
         {{"CC", 4}, {"Ca", 3}, {"C", 0}, {"CaCorrection", 3}}},
        {"calcite, C to spare", AllocCalcite, {{"Ca", 1}, {"C", 3}},
         {{"CC", 2}, {"Ca", 0}, {"C", 2}, {"CaCorrection", 1}}},
    });
}

// Zircon takes one Si per Zr and gives Z at 2 per Zr, but only if silica is present. Orthoclase
// takes 3 Si and 1 Al per K and gives 5 OR per K. K beyond Al is lowered by the Al used (5 − 2 =
// 3) and becomes KS at 1.5 per K, taking 0.5 Si per K: 50 − 6 − 1.5 = 42.5. Albite has the same
// ratios with Na, but spare Na simply stays.
TEST(AllocZirconOrthoclaseAlbite, FelsicBranches)
{
    checkStepCases({
        {"zircon", AllocZircon, {{"Si", 50}, {"Zr", 0.25}},
         {{"Z", 0.5}, {"Si", 49.75}, {"Zr", 0}}},
        {"zircon without silica", AllocZircon, {{"Zr", 1}}, {{"Z", 0}}},
        {"orthoclase, Al to spare", AllocOrthoclase, {{"Si", 50}, {"Al", 10}, {"K", 2}},
         {{"OR", 10}, {"Si", 44}, {"Al", 8}, {"K", 0}}},
        {"orthoclase, Al equal to K: no K-metasilicate", AllocOrthoclase,
         {{"Si", 50}, {"Al", 3}, {"K", 3}},
         {{"OR", 15}, {"Si", 41}, {"Al", 0}, {"K", 0}}},
        {"orthoclase, K beyond Al becomes KS from the lowered K", AllocOrthoclase,
         {{"Si", 50}, {"Al", 2}, {"K", 5}},
         {{"OR", 10}, {"KS", 4.5}, {"Si", 42.5}, {"Al", 0}, {"K", 0}}},
        {"albite, Al to spare", AllocAlbite, {{"Si", 50}, {"Al", 10}, {"Na", 3}},
         {{"PLAB", 15}, {"Si", 41}, {"Al", 7}, {"Na", 0}}},
        {"albite, Al equal to Na", AllocAlbite, {{"Si", 50}, {"Al", 3}, {"Na", 3}},
         {{"PLAB", 15}, {"Si", 41}, {"Al", 0}, {"Na", 0}}},
        {"albite, Na to spare", AllocAlbite, {{"Si", 50}, {"Al", 2}, {"Na", 5}},
         {{"PLAB", 10}, {"Si", 44}, {"Al", 0}, {"Na", 3}}},
    });
}

TEST(AllocAnorthite, ExcessAluminiumBecomesCorundum)
{
    // Anorthite takes 2 Al and 2 Si per Ca and gives 5 PLAN per Ca. With Al 10 and Ca 3, the 4 Al
    // left over becomes CO, replacing the 7 it held.
    checkStepCases({
        {"Al beyond 2 x Ca sets (not adds to) CO", AllocAnorthite,
         {{"Si", 50}, {"Al", 10}, {"Ca", 3}, {"CO", 7}},
         {{"PLAN", 15}, {"CO", 4}, {"Si", 44}, {"Al", 0}, {"Ca", 0}}},
        {"Al exactly 2 x Ca: no corundum", AllocAnorthite, {{"Si", 50}, {"Al", 6}, {"Ca", 3}},
         {{"PLAN", 15}, {"Si", 44}, {"Al", 0}, {"Ca", 0}}},
        {"Ca to spare", AllocAnorthite, {{"Si", 50}, {"Al", 4}, {"Ca", 5}},
         {{"PLAN", 10}, {"Si", 46}, {"Al", 0}, {"Ca", 3}}},
    });
}

TEST(AllocAcmiteSphene, SodiumAndTitaniumRests)
{
    // Acmite takes 1 Fe3 and 2 Si per Na and gives 4 AC per Na. With Fe3 1, the 3 Na left become
    // NS at 1.5 per Na, using another 1.5 Si: 50 − 2 − 1.5 = 46.5. Titanite takes 1 Ca and 1 Si
    // per Ti, gives 3 SP per Ti and adds the Ca used to CaCorrection. Ti beyond Ca becomes RU.
    checkStepCases({
        {"acmite, Fe3 to spare", AllocAcmite, {{"Si", 50}, {"Fe3", 5}, {"Na", 2}},
         {{"AC", 8}, {"Si", 46}, {"Fe3", 3}, {"Na", 0}}},
        {"acmite, Fe3 equal to Na", AllocAcmite, {{"Si", 50}, {"Fe3", 2}, {"Na", 2}},
         {{"AC", 8}, {"Si", 46}, {"Fe3", 0}, {"Na", 0}}},
        {"acmite, Na beyond Fe3 becomes NS", AllocAcmite, {{"Si", 50}, {"Fe3", 1}, {"Na", 4}},
         {{"AC", 4}, {"NS", 4.5}, {"Si", 46.5}, {"Fe3", 0}, {"Na", 0}}},
        {"titanite, Ca to spare", AllocSphene,
         {{"Si", 50}, {"Ca", 5}, {"Ti", 2}, {"CaCorrection", 1}},
         {{"SP", 6}, {"Si", 48}, {"Ca", 3}, {"Ti", 0}, {"CaCorrection", 3}}},
        {"titanite, Ca equal to Ti", AllocSphene, {{"Si", 50}, {"Ca", 2}, {"Ti", 2}},
         {{"SP", 6}, {"Si", 48}, {"Ca", 0}, {"Ti", 0}, {"CaCorrection", 2}}},
        {"titanite, Ti beyond Ca becomes rutile", AllocSphene,
         {{"Si", 50}, {"Ca", 1}, {"Ti", 3}},
         {{"SP", 3}, {"RU", 2}, {"Si", 49}, {"Ca", 0}, {"Ti", 0}, {"CaCorrection", 1}}},
    });
}

TEST(AllocMagnetite, ExcessFe3BecomesHematite)
{
    // Magnetite takes 2 Fe3 per Fe2 and gives 3 MT per Fe2 used. With Fe3 5 and Fe2 2, the 1 Fe3
    // left becomes HM. With Fe3 2 and Fe2 5, only 1 Fe2 is used, leaving 4.
    checkStepCases({
        {"Fe3 beyond 2 x Fe2", AllocMagnetite, {{"Fe3", 5}, {"Fe2", 2}},
         {{"MT", 6}, {"HM", 1}, {"Fe3", 0}, {"Fe2", 0}}},
        {"Fe3 exactly 2 x Fe2: no hematite", AllocMagnetite, {{"Fe3", 4}, {"Fe2", 2}},
         {{"MT", 6}, {"Fe3", 0}, {"Fe2", 0}}},
        {"Fe2 to spare", AllocMagnetite, {{"Fe3", 2}, {"Fe2", 5}},
         {{"MT", 3}, {"Fe3", 0}, {"Fe2", 4}}},
    });
}

TEST(AllocRiebeckite, ThreeLimitingCases)
{
    // In the Na-limited case, each Na takes 1 Fe3, 1.5 Fe2 and 4 Si and gives 7.5 HORI: Na 2 uses
    // 2 Fe3, 3 Fe2 and 8 Si and gives 15. Both Fe2-limited cases show the rounded constants
    // leaving small residues in NS, Si and Fe3.
    checkStepCases({
        {"Na limits", AllocRiebeckite, {{"Si", 50}, {"Fe3", 5}, {"Na", 2}, {"Fe2", 4}},
         {{"HORI", 15}, {"Si", 42}, {"Fe3", 3}, {"Fe2", 1}, {"Na", 0}}},
        {"Fe3 limits, rest of Na to NS", AllocRiebeckite,
         {{"Si", 50}, {"Fe3", 1}, {"Na", 4}, {"Fe2", 2}},
         {{"HORI", 7.5}, {"NS", 4.5}, {"Si", 44.5}, {"Fe3", 0}, {"Fe2", 0.5}, {"Na", 0}}},
        {"Fe2 exactly 1.5 x Na: Fe2 limits", AllocRiebeckite,
         {{"Si", 50}, {"Fe3", 5}, {"Na", 2}, {"Fe2", 3}},
         {{"HORI", 15}, {"NS", -0.0000015}, {"Si", 41.9999995}, {"Fe3", 2.999999},
          {"Fe2", 0}, {"Na", 0}}},
        {"Fe2 limits below the smaller of Na and Fe3", AllocRiebeckite,
         {{"Si", 50}, {"Fe3", 2}, {"Na", 4}, {"Fe2", 1}},
         {{"HORI", 5}, {"NS", 4.9999995}, {"Si", 45.6666665}, {"Fe3", 1.333333},
          {"Fe2", 0}, {"Na", 0}}},
    });
}

TEST(PoolFerromagnesian, SplitsThePoolByMagnesiumFraction)
{
    // The pool is Fe2 + Mg, with XMg = Mg / pool and XFe the rest: 1 / 4 = 0.25. Fe2 and Mg are
    // cleared. A pool at or below 0 keeps its value but sets both fractions to 0.
    checkStepCases({
        {"pool of Fe2 and Mg", PoolFerromagnesian, {{"Fe2", 3}, {"Mg", 1}},
         {{"FeMgPool", 4}, {"XMg", 0.25}, {"XFe", 0.75}, {"Fe2", 0}, {"Mg", 0}}},
        {"empty pool clears the fractions", PoolFerromagnesian,
         {{"XMg", 0.5}, {"XFe", 0.5}, {"FeMgPool", 9}},
         {{"FeMgPool", 0}, {"XMg", 0}, {"XFe", 0}}},
        {"negative pool counts as empty", PoolFerromagnesian, {{"Fe2", -2}, {"Mg", 1}},
         {{"FeMgPool", -1}, {"XMg", 0}, {"XFe", 0}, {"Fe2", 0}, {"Mg", 0}}},
    });
}

TEST(AllocWollastoniteHypersthene, KeepsThePool)
{
    // Ca gives 2 WO per Ca and the pool gives 2 HY per unit, each taking one Si per unit: 50 − 3 −
    // 2 = 45. The pool is not used up, since it is not in the expected list.
    checkStepCases({
        {"all Ca and the pool", AllocWollastoniteHypersthene,
         {{"Si", 50}, {"Ca", 3}, {"FeMgPool", 2}},
         {{"WO", 6}, {"HY", 4}, {"Si", 45}, {"Ca", 0}}},
    });
}

TEST(AllocDiopside, CombinesWollastoniteAndHypersthene)
{
    // Diopside uses the smaller of WO and HY from both and gives DI at twice that amount.
    checkStepCases({
        {"wollastonite to spare", AllocDiopside, {{"WO", 6}, {"HY", 4}},
         {{"DI", 8}, {"WO", 2}, {"HY", 0}}},
        {"equal amounts", AllocDiopside, {{"WO", 4}, {"HY", 4}},
         {{"DI", 8}, {"WO", 0}, {"HY", 0}}},
        {"hypersthene to spare", AllocDiopside, {{"WO", 2}, {"HY", 5}},
         {{"DI", 4}, {"WO", 0}, {"HY", 3}}},
    });
}

TEST(AllocBiotite, ConvertsOrthoclaseWithThePool)
{
    // Each OR takes 0.6 of the pool and gives 1.6 BI: OR 5 uses 3 of a pool of 10. When the pool
    // limits, the rounded ratio leaves residues such as OR −0.000001.
    checkStepCases({
        {"pool to spare", AllocBiotite, {{"FeMgPool", 10}, {"OR", 5}},
         {{"BI", 8}, {"FeMgPool", 7}, {"OR", 0}}},
        {"pool exactly 0.6 x OR: the pool limits", AllocBiotite, {{"FeMgPool", 3}, {"OR", 5}},
         {{"BI", 8.000001}, {"FeMgPool", 0}, {"OR", -0.000001}}},
        {"orthoclase to spare", AllocBiotite, {{"FeMgPool", 3}, {"OR", 10}},
         {{"BI", 8.000001}, {"FeMgPool", 0}, {"OR", 4.999999}}},
        {"empty pool", AllocBiotite, {{"OR", 10}}, {{"BI", 0}}},
    });
}

TEST(AllocActinolite, RestOfPoolOrCalcium)
{
    // Each Ca takes 2.5 pool and 4 Si and gives 7.5 HOACT. Pool left over becomes HY at 2 per
    // unit, using 1 Si per unit: 50 − 8 − 5 = 37. When the pool limits, 2 pool uses 0.8 Ca and 3.2
    // Si. The 2.2 Ca left become 4.4 WO, using 2.2 more Si: 44.6.
    checkStepCases({
        {"Ca limits, rest of the pool to HY", AllocActinolite,
         {{"Si", 50}, {"FeMgPool", 10}, {"Ca", 2}},
         {{"HOACT", 15}, {"HY", 10}, {"Si", 37}, {"FeMgPool", 0}, {"Ca", 0}}},
        {"pool exactly 2.5 x Ca: Ca limits, no HY", AllocActinolite,
         {{"Si", 50}, {"FeMgPool", 5}, {"Ca", 2}},
         {{"HOACT", 15}, {"HY", 0}, {"Si", 42}, {"FeMgPool", 0}, {"Ca", 0}}},
        {"the pool limits, rest of Ca to WO", AllocActinolite,
         {{"Si", 50}, {"FeMgPool", 2}, {"Ca", 3}},
         {{"HOACT", 6}, {"WO", 4.4}, {"Si", 44.6}, {"FeMgPool", 0}, {"Ca", 0}}},
        {"empty pool: all Ca to WO", AllocActinolite, {{"Si", 50}, {"Ca", 3}},
         {{"HOACT", 0}, {"WO", 6}, {"Si", 47}, {"Ca", 0}}},
    });
}

TEST(SumHornblendeAndQuartz, FinalSteps)
{
    // SumHornblende replaces HO with HOACT + HOED + HORI instead of adding to it. AllocQuartz
    // moves only positive Si to QZ, so a negative Si stays as it is and QZ reads 0.
    checkStepCases({
        {"hornblende is the sum of its parts", SumHornblende,
         {{"HOACT", 1}, {"HOED", 2}, {"HORI", 4}, {"HO", 99}}, {{"HO", 7}}},
        {"silica left becomes quartz", AllocQuartz, {{"Si", 5}}, {{"QZ", 5}, {"Si", 0}}},
        {"no silica left", AllocQuartz, {}, {}},
        {"a deficiency stays as residue", AllocQuartz, {{"Si", -2}}, {{"QZ", 0}, {"Si", -2}}},
    });
}

} // namespace
} // namespace vesk
