/*
 * Sets the page headers and the 118 label slots of the state, which the printed page reads by
 * index. InitReportLabels writes the shared entries first and then the CIPW or Mesonorm table
 * chosen by NormTypeCode, each entry replacing only its own slot. PrintCipwReport and
 * PrintMesoReport name the same slots in their layouts. Slots that no written table names keep the
 * text they held before, since the state lasts from one sample to the next.
 */
#include "engine/ReportLabels.h"

#include "engine/NormState.h"

#include <utility>

namespace vesk {

// The header texts are fixed-width rows. Their runs of spaces are part of the text and are copied
// unchanged into the state.
const QString ReportHeader1Text = QStringLiteral(
    "          Species     Input     Calc     Comp     Mineral    Wt       Cat     ");
const QString ReportHeader2Text = QStringLiteral(
    "                       Wt        Cat     Error              Prcnt    Prcnt    ");
const QString ReportHeader3Text = QStringLiteral(
    "                      Prcnt     Prcnt    Ctpcnt      ");

namespace {

using Label = std::pair<int, const char16_t *>;

// Entries that read the same after a CIPW and a Mesonorm run.
constexpr Label kCommonLabels[] = {
    {0, u"SiO2 "},          {1, u" Qz "},           {2, u"An/Pl  Wt pct"},
    {3, u"Mol pct"},        {4, u"TiO2 "},          {5, u" Co "},
    {6, u"ZrO2 "},          {7, u" Z  "},           {8, u"Fa/Ol  Wt pct"},
    {9, u"Mol pct"},        {10, u"Al2O3"},         {11, u" Or "},
    {12, u"Cr2O3"},         {13, u" Pl "},          {14, u"En/Hy  Wt pct"},
    {15, u"Mol pct"},       {16, u"Fe2O3"},         {17, u"(Ab)"},
    {18, u"FeO  "},         {19, u"(An)"},          {20, u"Difndx Wt pct"},
    {21, u"Cat pct"},       {22, u"MnO  "},         {23, u" Lc "},
    {24, u"NiO  "},         {25, u" Ne "},          {26, u"QZ-Ab-Or diagram       "},
    {27, u"MgO  "},         {28, u" Ks "},          {29, u"CaO  "},
    {30, u" Hl "},          {31, u"Wt pct  Qz"},    {32, u" Ab "},
    {33, u" Or "},          {34, u"SrO  "},         {35, u" Th "},
    {36, u"BaO  "},         {37, u"Mol pct Qz"},    {38, u" Ab "},
    {39, u" Or "},          {40, u"Na2O "},         {42, u"K2O  "},
    {43, u" Ns "},          {44, u"Qz-Ne-Ks diagram"}, {45, u"P2O5 "},
    {46, u" Ks "},          {47, u"H2O+ "},         {48, u" Wo "},
    {49, u"Wt pct  Qz"},    {50, u" Ne "},          {51, u" Ks "},
    {52, u"H2O- "},         {53, u" Di "},          {54, u"SO3  "},
    {55, u"(Wo)"},          {56, u"Mol pct Qz"},    {57, u" Ne "},
    {58, u" Ks "},          {59, u"S    "},         {60, u"(En)"},
    {61, u"Cl   "},         {62, u"(Fs)"},          {63, u"An-Ab-Or diagram"},
    {64, u"F    "},         {65, u" Hy "},          {66, u"CO2  "},
    {67, u"(En)"},          {68, u"Wt pct  An"},    {69, u" Ab "},
    {70, u" Or "},          {71, u"(Fs)"},          {72, u"Total"},
    {73, u" Ol "},          {74, u"Mol pct An"},    {75, u" Ab "},
    {76, u" Or "},          {77, u"-H2O "},         {78, u"(Fo)"},
    {79, u"(Fa)"},          {80, u" A-F-M diagram"},
    {114, u"Watson & Harrison  M     "},
    {115, u"De la Roche R1           "},
    {116, u"De la Roche R2           "},
    {117, u"Chem. Index Alteration   "},
};

// The A-F-M and index labels among entries 83 to 106 read the same in both tables.
constexpr Label kCipwLabels[] = {
    {41, u" Ac "},
    {81, u" Cs "},          {82, u" Mt "},          {83, u"Wt pct Alk"},
    {84, u" Fe "},          {85, u" Mg "},          {86, u" Cm "},
    {87, u" Il "},          {88, u"Mol pct Alk"},   {89, u" Fe "},
    {90, u" Mg "},          {91, u" Hm "},          {92, u" Sp "},
    {93, u"(Na+K)/Al          Atm wt %"},           {94, u"Grmatm %  "},
    {95, u" Pf "},          {96, u" Ru "},
    {97, u"(Fe+Mn)/(Fe+Mn+Mg) Atm wt %"},           {98, u"Grmatm %  "},
    {99, u" Ap "},          {100, u" Fl "},
    {101, u"Na2O/(Na2O+K2O)        wt %"},          {102, u"   Mol %  "},
    {103, u" Py "},         {104, u" Cc "},
    {105, u"FeO/(FeO+Fe2O3)        wt %"},          {106, u"   Mol %  "},
    {107, u"Salic"},        {108, u"Wright`s alkalinity index"},
    {109, u"Femic"},        {110, u"Total"},
};

// Compared with the CIPW table, the Mesonorm minerals spread over more slots. Wright's index moves
// from 108 to 109, and salic, femic and total move from 107, 109 and 110 to 111, 112 and 113,
// matching the Mesonorm layout.
constexpr Label kMesoLabels[] = {
    {41, u" Bi "},
    {81, u" Ho "},          {82, u"(Ri)"},          {83, u"Wt pct Alk"},
    {84, u" Fe "},          {85, u" Mg "},          {86, u"(Act)"},
    {87, u"(Ed)"},          {88, u"Mol pct Alk"},   {89, u" Fe "},
    {90, u" Mg "},          {91, u"Spnl"},          {92, u" Cs "},
    {93, u"(Na+K)/Al          Atm wt %"},           {94, u"Grmatm %  "},
    {95, u" Mt "},          {96, u" Cm "},
    {97, u"(Fe+Mn)/(Fe+Mn+Mg) Atm wt %"},           {98, u"Grmatm %  "},
    {99, u" Hm "},          {100, u" Sp "},
    {101, u"Na2O/(Na2O+K2O)        wt %"},          {102, u"   Mol %  "},
    {103, u" Ru "},         {104, u" Ap "},
    {105, u"FeO/(FeO+Fe2O3)        wt %"},          {106, u"   Mol %  "},
    {107, u" Fl "},         {108, u" Py "},
    {109, u"Wright`s alkalinity index"},            {110, u" Cc "},
    {111, u"Salic"},        {112, u"Femic"},        {113, u"Total"},
};

// Each index must be below ReportLabelCount (118), since ReportLabels[] does not check it.
// fromUtf16 reads each text up to its terminating zero.
template<std::size_t N>
void WriteLabels(NormState &s, const Label (&labels)[N])
{
    for (const auto &[index, text] : labels)
        s.ReportLabels[static_cast<std::size_t>(index)] = QString::fromUtf16(text);
}

} // namespace

// Copies the three header rows into the state, replacing whatever the previous sample left there.
void SetReportHeaders(NormState &s)
{
    s.ReportHeader1 = ReportHeader1Text;
    s.ReportHeader2 = ReportHeader2Text;
    s.ReportHeader3 = ReportHeader3Text;
}

// The common table goes first, and the specific table then fills slot 41 and slots 81 onward. CIPW
// writes none of slots 111 to 113, so those slots keep the text of any earlier Mesonorm run. Any
// code other than '0', '1' or '2' writes only the common entries.
void InitReportLabels(NormState &s)
{
    WriteLabels(s, kCommonLabels);
    if (s.NormTypeCode == '0')
        WriteLabels(s, kCipwLabels);
    else if (s.NormTypeCode == '1' || s.NormTypeCode == '2')
        WriteLabels(s, kMesoLabels);
}

} // namespace vesk
