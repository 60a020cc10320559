// Branches of the silica-deficiency steps with a deficiency of D = 1 (Si = -1), worked out by
// hand: "covers" converts part of the mineral and sets Si to 0, "all" converts the whole
// mineral and leaves the rest of the deficiency. A mineral of exactly k x D converts all of
// it; with the published decimal ratios that can leave a small deficiency (titanite, olivine)
// or a small surplus (actinolite).

#include "StepVariables.h"

#include "engine/SilicaDeficiency.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::checkStepCases;

// Each mineral here is used up at a fixed amount per unit of deficiency, read off the covers rows:
// 4 HY, 3 SP, 2.5 PLAB, 5 OR, 4 WO or 4 LC per D. With more than that, only that much converts and
// Si ends at 0. With less, all of it converts and Si rises only part way: HY 2 gives OL 1.5 and Si
// -1 + 0.5 = -0.5.
TEST(SingleMineralDesilication, CoversOrConvertsAll)
{
    // Covers rows follow whole multiples of D (SP 6 gives PF 2). The all rows follow the mineral
    // with decimal factors: SP 3 gives PF 3 x 0.66667 = 2.00001 and Si -1 + 3 x 0.3333 = -0.0001,
    // so exactly 3 x D takes the all branch. The no-hypersthene row shows OL is assigned, not
    // added, since a given OL of 9 ends at 0.
    checkStepCases({
        {"hypersthene covers", DesilicateHypersthene, {{"Si", -1}, {"HY", 10}},
         {{"OL", 3}, {"HY", 6}, {"Si", 0}}},
        {"hypersthene exactly 4 x D", DesilicateHypersthene, {{"Si", -1}, {"HY", 4}},
         {{"OL", 3}, {"HY", 0}, {"Si", 0}}},
        {"hypersthene all", DesilicateHypersthene, {{"Si", -1}, {"HY", 2}},
         {{"OL", 1.5}, {"HY", 0}, {"Si", -0.5}}},
        {"no hypersthene sets OL to 0", DesilicateHypersthene, {{"Si", -1}, {"OL", 9}},
         {{"OL", 0}}},
        {"titanite covers", DesilicateSphene, {{"Si", -1}, {"SP", 6}},
         {{"PF", 2}, {"SP", 3}, {"Si", 0}}},
        {"titanite exactly 3 x D leaves -0.0001 x D", DesilicateSphene, {{"Si", -1}, {"SP", 3}},
         {{"PF", 2.00001}, {"SP", 0}, {"Si", -0.0001}}},
        {"titanite all", DesilicateSphene, {{"Si", -1}, {"SP", 1.5}},
         {{"PF", 1.000005}, {"SP", 0}, {"Si", -0.50005}}},
        {"albite covers", DesilicateAlbite, {{"Si", -1}, {"PLAB", 5}},
         {{"NE", 1.5}, {"PLAB", 2.5}, {"Si", 0}}},
        {"albite exactly 2.5 x D", DesilicateAlbite, {{"Si", -1}, {"PLAB", 2.5}},
         {{"NE", 1.5}, {"PLAB", 0}, {"Si", 0}}},
        {"albite all", DesilicateAlbite, {{"Si", -1}, {"PLAB", 1}},
         {{"NE", 0.6}, {"PLAB", 0}, {"Si", -0.6}}},
        {"orthoclase covers", DesilicateOrthoclase, {{"Si", -1}, {"OR", 10}},
         {{"LC", 4}, {"OR", 5}, {"Si", 0}}},
        {"orthoclase all", DesilicateOrthoclase, {{"Si", -1}, {"OR", 2}},
         {{"LC", 1.6}, {"OR", 0}, {"Si", -0.6}}},
        {"wollastonite covers", DesilicateWollastonite, {{"Si", -1}, {"WO", 8}},
         {{"CS", 3}, {"WO", 4}, {"Si", 0}}},
        {"wollastonite all", DesilicateWollastonite, {{"Si", -1}, {"WO", 2}},
         {{"CS", 1.5}, {"WO", 0}, {"Si", -0.5}}},
        {"leucite covers", DesilicateLeucite, {{"Si", -1}, {"LC", 8}},
         {{"KP", 3}, {"LC", 4}, {"Si", 0}}},
        {"leucite all", DesilicateLeucite, {{"Si", -1}, {"LC", 2}},
         {{"KP", 1.5}, {"LC", 0}, {"Si", -0.5}}},
    });
}

// Diopside takes 4 DI per D and, unlike hypersthene, adds to the CS and OL already present. DI 8
// adds 1.5 to each; DI 2 converts all, adding 0.75 to each and raising Si by 0.5.
TEST(DesilicateDiopside, AddsToEarlierProducts)
{
    // An empty expected list means every given value, Si included, must come out unchanged.
    checkStepCases({
        {"covers", DesilicateDiopside, {{"Si", -1}, {"DI", 8}, {"CS", 1}, {"OL", 2}},
         {{"CS", 2.5}, {"OL", 3.5}, {"DI", 4}, {"Si", 0}}},
        {"all", DesilicateDiopside, {{"Si", -1}, {"DI", 2}, {"CS", 1}, {"OL", 2}},
         {{"CS", 1.75}, {"OL", 2.75}, {"DI", 0}, {"Si", -0.5}}},
        {"no diopside adds nothing", DesilicateDiopside, {{"Si", -1}, {"CS", 1}, {"OL", 2}},
         {}},
    });
}

// Per D the step makes 4 HOED from 3.75 HOACT and 1.25 PLAB. PLAB counts as scarcer while HOACT is
// at most 3 x PLAB. Converting all of PLAB 1 gives HOED 3.2, HOACT 30 - 3 = 27 and Si -1 + 0.8 =
// -0.2.
TEST(DesilicateActinolite, ScarcerMineralDecides)
{
    // Converting exactly 3.75 x D of actinolite with its decimal factors overshoots: Si ends at
    // +0.00125 and PLAB falls by only 1.24875. With no HOACT no variable changes.
    checkStepCases({
        {"albite scarcer and covers", DesilicateActinolite,
         {{"Si", -1}, {"HOACT", 30}, {"PLAB", 2}},
         {{"HOED", 4}, {"HOACT", 26.25}, {"PLAB", 0.75}, {"Si", 0}}},
        {"HOACT exactly 3 x PLAB counts albite as scarcer", DesilicateActinolite,
         {{"Si", -1}, {"HOACT", 30}, {"PLAB", 10}},
         {{"HOED", 4}, {"HOACT", 26.25}, {"PLAB", 8.75}, {"Si", 0}}},
        {"all albite", DesilicateActinolite, {{"Si", -1}, {"HOACT", 30}, {"PLAB", 1}},
         {{"HOED", 3.2}, {"HOACT", 27}, {"PLAB", 0}, {"Si", -0.2}}},
        {"actinolite scarcer and covers", DesilicateActinolite,
         {{"Si", -1}, {"HOACT", 5}, {"PLAB", 10}},
         {{"HOED", 4}, {"HOACT", 1.25}, {"PLAB", 8.75}, {"Si", 0}}},
        {"HOACT exactly 3.75 x D leaves +0.00125 x D", DesilicateActinolite,
         {{"Si", -1}, {"HOACT", 3.75}, {"PLAB", 10}},
         {{"HOED", 4.00125}, {"HOACT", 0}, {"PLAB", 8.75125}, {"Si", 0.00125}}},
        {"no actinolite (biotite and pyroxene): nothing", DesilicateActinolite,
         {{"Si", -1}, {"PLAB", 5}}, {}},
        {"neither mineral: nothing", DesilicateActinolite, {{"Si", -1}}, {}},
    });
}

// Per D the step makes 6 SPNL from 3 OL and 4 CO, and CO counts as scarcer while OL is at least
// 0.75 x CO. Converting all of CO 2 gives SPNL 3, OL 30 - 1.5 = 28.5 and Si -1 + 0.5 = -0.5.
TEST(DesilicateOlivine, ScarcerMineralDecides)
{
    // OL 3 with CO 4 takes the corundum branch and comes out exact. OL 3 with CO 100 takes the
    // olivine branch, whose decimal factors leave Si at -0.001 and CO at 96.001. Either mineral
    // missing leaves everything unchanged.
    checkStepCases({
        {"corundum scarcer and covers", DesilicateOlivine, {{"Si", -1}, {"OL", 30}, {"CO", 8}},
         {{"SPNL", 6}, {"OL", 27}, {"CO", 4}, {"Si", 0}}},
        {"all corundum", DesilicateOlivine, {{"Si", -1}, {"OL", 30}, {"CO", 2}},
         {{"SPNL", 3}, {"OL", 28.5}, {"CO", 0}, {"Si", -0.5}}},
        {"olivine scarcer and covers", DesilicateOlivine, {{"Si", -1}, {"OL", 6}, {"CO", 100}},
         {{"SPNL", 6}, {"OL", 3}, {"CO", 96}, {"Si", 0}}},
        {"OL exactly 3 x D leaves -0.001 x D", DesilicateOlivine,
         {{"Si", -1}, {"OL", 3}, {"CO", 100}},
         {{"SPNL", 6}, {"OL", 0}, {"CO", 96.001}, {"Si", -0.001}}},
        {"OL exactly 0.75 x CO counts corundum as scarcer", DesilicateOlivine,
         {{"Si", -1}, {"OL", 3}, {"CO", 4}},
         {{"SPNL", 6}, {"OL", 0}, {"CO", 0}, {"Si", 0}}},
        {"no corundum: nothing", DesilicateOlivine, {{"Si", -1}, {"OL", 5}}, {}},
        {"no olivine: nothing", DesilicateOlivine, {{"Si", -1}, {"CO", 5}}, {}},
    });
}

} // namespace
} // namespace vesk
