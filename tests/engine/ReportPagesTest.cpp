// Whole printed pages compared line for line with pages written out by hand from the
// page layout: every cell below was placed by counting columns, not by running the code.
#include "engine/NormState.h"
#include "engine/PrintCipwReport.h"
#include "engine/PrintMesoReport.h"
#include "engine/ReportLabels.h"
#include "platform/Error.h"
#include "platform/printing/TextLineSink.h"
#include "support/QtPrinters.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Blank padding: the expected lines use it for empty cells and for the 45- and 73-column lead-ins
// of rows that start past the oxide or norm columns.
QString B(int count)
{
    return QString(count, u' ');
}

// A granite-like sample whose every printed variable has a value of its own, so that a cell
// reading the wrong variable shows.
NormState GraniteState(char normTypeCode)
{
    NormState s;
    s.NormTypeCode = normTypeCode;
    // SetReportHeaders and InitReportLabels follow NormTypeCode, so a test that switches the norm
    // type afterwards has to call InitReportLabels again before printing.
    SetReportHeaders(s);
    InitReportLabels(s);
    // The expected sample line shows A1 in both its cells; the printers here also get A1 as the
    // sample number unless a test passes another.
    s.SampleLabel = QStringLiteral("A1");

    OxideWeights &o = s.OxideWt;
    o.SIO2 = 72.04; o.TIO2 = 0.30; o.ZRO2 = 0.02; o.AL2O3 = 14.42; o.CR2O3 = 0.0;
    o.FE2O3 = 1.22; o.FEO = 1.68; o.MNO = 0.05; o.NIO = 0.03; o.MGO = 0.71; o.CAO = 1.82;
    o.SRO = 0.04; o.BAO = 0.06; o.NA2O = 3.69; o.K2O = 4.12; o.P2O5 = 0.12; o.LOI = 0.64;
    o.H2OM = 0.11; o.SO3 = 0.07; o.S = 0.08; o.CL = 0.09; o.F = 0.10; o.CO2 = 0.13;
    // TOTAL equals the sum of the 23 oxides above, 101.54, and AnhydrousTotal leaves out LOI and
    // H2OM: 101.54 - 0.64 - 0.11 = 100.79; both print as stored, on the Total and -H2O lines.
    o.TOTAL = 101.54;
    s.AnhydrousTotal = 100.79;

    CationValues &p = s.CationPct;
    p.Si = 66.51; p.Ti = 0.21; p.Zr = 0.01; p.Al = 15.69; p.Cr = 0.02; p.Fe3 = 0.85;
    p.Fe2 = 1.30; p.Mn = 0.04; p.Ni = 0.15; p.Mg = 0.98; p.Ca = 1.80; p.Sr = 0.05; p.Ba = 0.36;
    p.Na = 6.60; p.K = 4.85; p.P = 0.09; p.S6 = 0.10; p.S = 0.11; p.Cl = 0.14; p.F = 0.29;
    p.C = 0.16;
    s.CationTotal = 100.02;

    CationValues &w = s.CationWork;
    // Si -0.004 prints as -0.00 in the residue cell of the SiO2 line, keeping the sign of the
    // value.
    w.Si = -0.004; w.Ti = 0.17; w.Zr = 0.18; w.Al = 0.19; w.Cr = 0.20; w.Fe3 = 0.22;
    // The Mn, Ni, Sr and Ba residues get 9.x values that appear nowhere on either expected page:
    // their rows leave the residue cell blank, so any of them printed would show.
    w.Fe2 = 0.23; w.Mn = 9.1; w.Ni = 9.2; w.Mg = 0.24; w.Ca = 0.25; w.Sr = 9.3; w.Ba = 9.4;
    w.Na = 0.26; w.K = 0.27; w.P = 0.28; w.S6 = 0.31; w.S = 0.32; w.Cl = 0.33; w.F = 0.34;
    w.C = 0.35;

    s.QZ = 28.51; s.WQZ = 30.12; s.CO = 1.11; s.WCO = 1.21; s.Z = 0.02; s.WZ = 0.03;
    s.OR = 24.25; s.WOR = 24.37; s.PL = 36.10; s.WPL = 35.67; s.PLAB = 33.00; s.WPLAB = 31.25;
    s.PLAN = 3.10; s.WPLAN = 4.42; s.LC = 0.41; s.WLC = 0.42; s.NE = 0.43; s.WNE = 0.44;
    s.KP = 0.45; s.WKP = 0.46; s.HL = 0.47; s.WHL = 0.48; s.TH = 0.49; s.WTH = 0.50;
    s.AC = 0.51; s.WAC = 0.52; s.NS = 0.53; s.WNS = 0.54; s.KS = 0.55; s.WKS = 0.56;
    s.WO = 0.57; s.WWO = 0.58; s.DI = 0.59; s.WDI = 0.61; s.DIWO = 0.62; s.WDIWO = 0.63;
    s.DIEN = 0.64; s.WDIEN = 0.65; s.DIFS = 0.66; s.WDIFS = 0.67; s.HY = 3.68; s.WHY = 3.69;
    s.HYEN = 1.70; s.WHYEN = 1.71; s.HYFS = 1.98; s.WHYFS = 1.99; s.OL = 0.72; s.WOL = 0.73;
    s.OLFO = 0.74; s.WOLFO = 0.75; s.OLFA = 0.76; s.WOLFA = 0.77; s.CS = 0.78; s.WCS = 0.79;
    s.MT = 1.26; s.WMT = 1.81; s.CM = 0.81; s.WCM = 0.82; s.IL = 0.42; s.WIL = 0.57;
    s.HM = 0.83; s.WHM = 0.84; s.SP = 0.85; s.WSP = 0.86; s.PF = 0.87; s.WPF = 0.88;
    s.RU = 0.89; s.WRU = 0.91; s.AP = 0.21; s.WAP = 0.28; s.FL = 0.92; s.WFL = 0.93;
    s.PY = 0.94; s.WPY = 0.95; s.CC = 0.96; s.WCC = 0.97;
    // Only the Mesonorm page prints these rows; the CIPW page shows Ac on the Na2O line and Il and
    // Pf among its lower rows instead.
    s.BI = 5.12; s.WBI = 6.34; s.HO = 2.40; s.WHO = 2.55; s.HORI = 0.30; s.WHORI = 0.35;
    s.HOACT = 1.50; s.WHOACT = 1.60; s.HOED = 0.60; s.WHOED = 0.61; s.SPNL = 0.13;
    s.WSPNL = 0.14;
    s.SALIC = 88.63; s.WSALIC = 89.85; s.FEMIC = 11.37; s.WFEMIC = 10.15;
    s.TOTAL = 99.98; s.WTOTAL = 100.00;

    // The ratios, diagram shares and indices below all print right of column 73, beside the
    // mineral rows.
    s.ANPL = 8.59; s.WANPL = 12.39; s.FAOL = 50.67; s.WFAOL = 51.33; s.ENHY = 46.20;
    s.WENHY = 46.34; s.DIFFIND = 82.76; s.WDIFFIND = 85.24;
    s.QZABORWTQZ = 35.65; s.QZABORWTAB = 36.98; s.QZABORWTOR = 27.37;
    s.QZABORTQZ = 33.10; s.QZABORTAB = 38.31; s.QZABORTOR = 28.59;
    s.QZNEKPWTQZ = 60.01; s.QZNEKPWTNE = 20.02; s.QZNEKPWTKP = 19.97;
    s.QZNEKPTQZ = 58.03; s.QZNEKPTNE = 21.04; s.QZNEKPTKP = 20.93;
    s.ORABANWTAN = 6.62; s.ORABANWTAB = 46.81; s.ORABANWTOR = 46.57;
    s.ORABANTAN = 5.07; s.ORABANTAB = 53.96; s.ORABANTOR = 40.97;
    s.WAFMA = 66.32; s.WAFMF = 27.98; s.WAFMM = 5.70;
    s.AFMA = 70.11; s.AFMF = 24.44; s.AFMM = 5.45;
    s.WAGPAITIC = 0.80; s.AGPAITIC = 0.87; s.WFEMGRAT = 0.82; s.FEMGRAT = 0.57;
    s.WALKRAT = 0.47; s.ALKRAT = 0.58; s.WOXIDRAT = 0.58; s.OXIDRAT = 0.61;
    s.WRIGHTSALK = 3.21; s.WATSONM = 1.36; s.R1 = 2745.12; s.R2 = 456.78; s.CHEMINDALT = 51.23;
    // Printed by neither page.
    s.TOTALALK = 7.77; s.ROSKOR_D1 = 7.71; s.PERALUMIND = 7.72; s.DEBLEFOR_A = 7.73;
    return s;
}

// Column headings with their trailing blanks: pages are compared string for string, so one blank
// more or less fails.
const QString kHeader1 =
    QStringLiteral("          Species     Input     Calc     Comp     Mineral    Wt       Cat     ");
const QString kHeader2 =
    QStringLiteral("                       Wt        Cat     Error              Prcnt    Prcnt    ");
const QString kHeader3 = QStringLiteral("                      Prcnt     Prcnt    Ctpcnt      ");

QStringList Frame(const QString &sampleLine)
{
    return {QString(), QString(), QString(), sampleLine, QString(), kHeader1, kHeader2, kHeader3,
            QString()};
}

// Body lines 1 to 27; the Na2O line (14) is the caller's.
QStringList UpperBody(const QString &na2oLine)
{
    // Each oxide row is a 15-wide name, input wt (12), cation per cent (9) and residue (9), 45
    // columns; the mineral label (10), its wt (9) and cation (9) cells reach column 73, where
    // ratio and diagram text begins. H2O+, H2O- and -H2O carry no cation or residue cell, so 9 + 9
    // blanks stand before the mineral label. BaO has no residue and no mineral on its row, so 37
    // blanks (9 + 10 + 9 + 9) plus the diagram's own five lead to Mol pct Qz.
    return {
        QStringLiteral("          SiO2 " "       72.04" "    66.51" "    -0.00" "       Qz " "    30.12" "    28.51"
        "      An/Pl  Wt pct" "    12.39" "      Mol pct" "     8.59"),
        QStringLiteral("          TiO2 " "        0.30" "     0.21" "     0.17" "       Co " "     1.21" "     1.11"),
        QStringLiteral("          ZrO2 " "        0.02" "     0.01" "     0.18" "       Z  " "     0.03" "     0.02"
        "      Fa/Ol  Wt pct" "    51.33" "      Mol pct" "    50.67"),
        QStringLiteral("          Al2O3" "       14.42" "    15.69" "     0.19" "       Or " "    24.37" "    24.25"),
        QStringLiteral("          Cr2O3" "        0.00" "     0.02" "     0.20" "       Pl " "    35.67" "    36.10"
        "      En/Hy  Wt pct" "    46.34" "      Mol pct" "    46.20"),
        QStringLiteral("          Fe2O3" "        1.22" "     0.85" "     0.22" "      (Ab)" "    31.25" "    33.00"),
        QStringLiteral("          FeO  " "        1.68" "     1.30" "     0.23" "      (An)" "     4.42" "     3.10"
        "      Difndx Wt pct" "    85.24" "      Cat pct" "    82.76"),
        QStringLiteral("          MnO  " "        0.05" "     0.04" "                Lc " "     0.42" "     0.41"),
        QStringLiteral("          NiO  " "        0.03" "     0.15" "                Ne " "     0.44" "     0.43"
        "                     QZ-Ab-Or diagram       "),
        QStringLiteral("          MgO  " "        0.71" "     0.98" "     0.24" "       Ks " "     0.46" "     0.45"),
        QStringLiteral("          CaO  " "        1.82" "     1.80" "     0.25" "       Hl " "     0.48" "     0.47"
        "     Wt pct  Qz" "  35.65" "    Ab " "  36.98" "    Or " "  27.37"),
        QStringLiteral("          SrO  " "        0.04" "     0.05" "                Th " "     0.50" "     0.49"),
        QStringLiteral("          BaO  " "        0.06" "     0.36"
        "                                          Mol pct Qz" "  33.10" "    Ab " "  38.31" "    Or " "  28.59"),
        na2oLine,
        QStringLiteral("          K2O  " "        4.12" "     4.85" "     0.27" "       Ns " "     0.54" "     0.53"
        "                     Qz-Ne-Ks diagram"),
        QStringLiteral("          P2O5 " "        0.12" "     0.09" "     0.28" "       Ks " "     0.56" "     0.55"),
        QStringLiteral("          H2O+ " "        0.64" "                         Wo " "     0.58" "     0.57"
        "     Wt pct  Qz" "  60.01" "    Ne " "  20.02" "    Ks " "  19.97"),
        QStringLiteral("          H2O- " "        0.11" "                         Di " "     0.61" "     0.59"),
        QStringLiteral("          SO3  " "        0.07" "     0.10" "     0.31" "      (Wo)" "     0.63" "     0.62"
        "     Mol pct Qz" "  58.03" "    Ne " "  21.04" "    Ks " "  20.93"),
        QStringLiteral("          S    " "        0.08" "     0.11" "     0.32" "      (En)" "     0.65" "     0.64"),
        QStringLiteral("          Cl   " "        0.09" "     0.14" "     0.33" "      (Fs)" "     0.67" "     0.66"
        "                     An-Ab-Or diagram"),
        QStringLiteral("          F    " "        0.10" "     0.29" "     0.34" "       Hy " "     3.69" "     3.68"),
        QStringLiteral("          CO2  " "        0.13" "     0.16" "     0.35" "      (En)" "     1.71" "     1.70"
        "     Wt pct  An" "   6.62" "    Ab " "  46.81" "    Or " "  46.57"),
        B(45) + QStringLiteral("      (Fs)" "     1.99" "     1.98"),
        QStringLiteral("          Total" "      101.54" "   100.02" "                Ol " "     0.73" "     0.72"
        "     Mol pct An" "   5.07" "    Ab " "  53.96" "    Or " "  40.97"),
        QStringLiteral("          -H2O " "      100.79" "                        (Fo)" "     0.75" "     0.74"),
        B(45) + QStringLiteral("      (Fa)" "     0.77" "     0.76" "                      A-F-M diagram"),
    };
}

// The A-F-M and ratio lines hang off every second lower norm row at column 73, under the A-F-M
// heading that ends UpperBody; diagram cells are 7 wide.
const QString kAfmWeight =
    QStringLiteral("     Wt pct Alk" "  66.32" "    Fe " "  27.98" "    Mg " "   5.70");
const QString kAfmCation =
    QStringLiteral("    Mol pct Alk" "  70.11" "    Fe " "  24.44" "    Mg " "   5.45");
// Ratio cells are 6 wide: 0.80 prints as two blanks and 0.80, and a wider value pushes the rest of
// its line right.
const QString kAgpaitic =
    QStringLiteral("  (Na+K)/Al          Atm wt %" "  0.80" " Grmatm %  " "  0.87");
const QString kFeMg =
    QStringLiteral("  (Fe+Mn)/(Fe+Mn+Mg) Atm wt %" "  0.82" " Grmatm %  " "  0.57");
const QString kAlkali =
    QStringLiteral("  Na2O/(Na2O+K2O)        wt %" "  0.47" "    Mol %  " "  0.58");
const QString kOxidation =
    QStringLiteral("  FeO/(FeO+Fe2O3)        wt %" "  0.58" "    Mol %  " "  0.61");

// The norm totals and the five index lines.
QStringList TotalsAndIndices()
{
    // Salic, Femic and Total right-align in the 10-wide label cell at column 46, hence 50 blanks
    // before five letters. The index lines put a 27-wide label after 73 blanks, then an 8-wide
    // value, 108 columns in all. The page ends with a line holding only a carriage return.
    return {
        QString(),
        B(50) + QStringLiteral("Salic" "    89.85" "    88.63"),
        B(50) + QStringLiteral("Femic" "    10.15" "    11.37"),
        QString(),
        B(50) + QStringLiteral("Total" "   100.00" "    99.98"),
        QString(),
        QString(),
        B(73) + QStringLiteral("  Wright`s alkalinity index" "    3.21"),
        B(73) + QStringLiteral("  Watson & Harrison  M     " "    1.36"),
        B(73) + QStringLiteral("  De la Roche R1           " " 2745.12"),
        B(73) + QStringLiteral("  De la Roche R2           " "  456.78"),
        B(73) + QStringLiteral("  Chem. Index Alteration   " "   51.23"),
        QStringLiteral("\r"),
    };
}

// CIPW lower rows run Cs to Cc, twelve of them, with the A-F-M and ratio lines on every second row
// from Mt on: 9 + 27 + 12 + 13 = 61 lines.
QStringList ExpectedCipwPage()
{
    QStringList page = Frame(B(10) + QStringLiteral(" A1 ") + B(58) + QStringLiteral("A1") + B(8) + QStringLiteral("CIPW-norm"));
    page += UpperBody(QStringLiteral("          Na2O " "        3.69" "     6.60" "     0.26" "       Ac "
                      "     0.52" "     0.51"));
    page += QStringList{
        B(45) + QStringLiteral("       Cs " "     0.79" "     0.78"),
        B(45) + QStringLiteral("       Mt " "     1.81" "     1.26") + kAfmWeight,
        B(45) + QStringLiteral("       Cm " "     0.82" "     0.81"),
        B(45) + QStringLiteral("       Il " "     0.57" "     0.42") + kAfmCation,
        B(45) + QStringLiteral("       Hm " "     0.84" "     0.83"),
        B(45) + QStringLiteral("       Sp " "     0.86" "     0.85") + kAgpaitic,
        B(45) + QStringLiteral("       Pf " "     0.88" "     0.87"),
        B(45) + QStringLiteral("       Ru " "     0.91" "     0.89") + kFeMg,
        B(45) + QStringLiteral("       Ap " "     0.28" "     0.21"),
        B(45) + QStringLiteral("       Fl " "     0.93" "     0.92") + kAlkali,
        B(45) + QStringLiteral("       Py " "     0.95" "     0.94"),
        B(45) + QStringLiteral("       Cc " "     0.97" "     0.96") + kOxidation,
    };
    page += TotalsAndIndices();
    return page;
}

// The Mesonorm page has Bi on the Na2O line, Ho with its Ri, Act and Ed parts and Spnl ahead of
// Cs, and no Il or Pf; the ratio lines again start on the second lower row, and 9 + 27 + 15 + 13 =
// 64 lines.
QStringList ExpectedMesoPage()
{
    QStringList page = Frame(B(10) + QStringLiteral(" A1 ") + B(58) + QStringLiteral("A1") + B(8) + QStringLiteral("Meso-norm"));
    page += UpperBody(QStringLiteral("          Na2O " "        3.69" "     6.60" "     0.26" "       Bi "
                      "     6.34" "     5.12"));
    page += QStringList{
        B(45) + QStringLiteral("       Ho " "     2.55" "     2.40"),
        B(45) + QStringLiteral("      (Ri)" "     0.35" "     0.30") + kAfmWeight,
        B(45) + QStringLiteral("     (Act)" "     1.60" "     1.50"),
        B(45) + QStringLiteral("      (Ed)" "     0.61" "     0.60") + kAfmCation,
        B(45) + QStringLiteral("      Spnl" "     0.14" "     0.13"),
        B(45) + QStringLiteral("       Cs " "     0.79" "     0.78") + kAgpaitic,
        B(45) + QStringLiteral("       Mt " "     1.81" "     1.26"),
        B(45) + QStringLiteral("       Cm " "     0.82" "     0.81") + kFeMg,
        B(45) + QStringLiteral("       Hm " "     0.84" "     0.83"),
        B(45) + QStringLiteral("       Sp " "     0.86" "     0.85") + kAlkali,
        B(45) + QStringLiteral("       Ru " "     0.91" "     0.89"),
        B(45) + QStringLiteral("       Ap " "     0.28" "     0.21") + kOxidation,
        B(45) + QStringLiteral("       Fl " "     0.93" "     0.92"),
        B(45) + QStringLiteral("       Py " "     0.95" "     0.94"),
        B(45) + QStringLiteral("       Cc " "     0.97" "     0.96"),
    };
    page += TotalsAndIndices();
    return page;
}

// Line numbers on the page, counted from 1 like the printed lines.
constexpr int kSampleLine = 4;
// RecalcTo100 writes its note here in place of the blank, so the page keeps its line count.
constexpr int kRecalcLine = 5;
// Line of SiO2, the first line after Frame's nine.
constexpr int kBodyStart = 10;

// Prints one page into a text sink; anything but exactly one job returns a one-line marker, which
// then fails ExpectSamePage's size check.
QStringList PrintedCipwPage(const NormState &s, const QString &sampleNumber = QStringLiteral("A1"))
{
    TextLineSink sink;
    PrintCipwReport(s, sampleNumber, sink);
    if (sink.jobs().size() != 1)
        return {QStringLiteral("expected one print job")};
    return sink.jobs().front().lines;
}

// Mesonorm counterpart; it always passes A1 as the sample number.
QStringList PrintedMesoPage(const NormState &s)
{
    TextLineSink sink;
    PrintMesoReport(s, QStringLiteral("A1"), sink);
    if (sink.jobs().size() != 1)
        return {QStringLiteral("expected one print job")};
    return sink.jobs().front().lines;
}

// Sizes first, with the whole printed page dumped on mismatch, so a shifted or missing line is not
// reported as dozens of differing lines; then each line, numbered from 1 as on the page.
void ExpectSamePage(const QStringList &printed, const QStringList &expected)
{
    ASSERT_EQ(printed.size(), expected.size()) << ::testing::PrintToString(printed);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
}

// Guards the hand-written expectation before the printout is compared with it.
TEST(ReportPages, CipwPageOfSixtyOneLines)
{
    const QStringList expected = ExpectedCipwPage();
    ASSERT_EQ(expected.size(), 61);
    ExpectSamePage(PrintedCipwPage(GraniteState('0')), expected);
}

// Both Mesonorm variants print from the same state values, so '1' and '2' must give the same 64
// lines.
TEST(ReportPages, OneMesonormPageOfSixtyFourLinesServesBothVariants)
{
    const QStringList expected = ExpectedMesoPage();
    ASSERT_EQ(expected.size(), 64);
    for (const char variant : {'1', '2'}) {
        SCOPED_TRACE(variant);
        ExpectSamePage(PrintedMesoPage(GraniteState(variant)), expected);
    }
}

TEST(ReportPages, OpeningLinesPrintInBoldAndTheRestRegular)
{
    TextLineSink sink;
    PrintCipwReport(GraniteState('0'), QStringLiteral("A1"), sink);
    const QList<TextFont> &fonts = sink.jobs().front().fonts;
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(fonts[i], (TextFont{QStringLiteral("Courier"), i < kSampleLine, 7}));
    }
}

TEST(ReportPages, RecalculationLineStandsInPlaceOfTheEmptyLine)
{
    NormState s = GraniteState('0');
    s.RecalcTo100 = true;
    QStringList expected = ExpectedCipwPage();
    expected[kRecalcLine - 1] = QStringLiteral("Mineral wt % recalculated to 100%");
    ExpectSamePage(PrintedCipwPage(s), expected);

    // Labels follow NormTypeCode, so after switching to the Mesonorm they are set again before its
    // page is printed.
    s.NormTypeCode = '1';
    InitReportLabels(s);
    expected = ExpectedMesoPage();
    expected[kRecalcLine - 1] = QStringLiteral("Mineral wt % recalculated to 100%");
    ExpectSamePage(PrintedMesoPage(s), expected);
}

TEST(ReportPages, SampleNumberCellsOnTheSampleLine)
{
    struct Case
    {
        QString number;
        QString sampleLine;
    };
    // 123 takes the 4-wide cell as 123 and one blank, leaving 57 blanks before the 3-letter label
    // in its 60-wide cell. The 14-letter number needs 15 columns, 11 beyond its cell, so the title
    // moves 11 columns right, to column 94.
    const Case cases[] = {
        // Empty: four blanks, then 60 for the label, and the title at column 83.
        {QString(), B(10) + B(4) + B(60) + B(8) + QStringLiteral("CIPW-norm")},
        {QStringLiteral("123"), B(10) + QStringLiteral("123 ") + B(57) + QStringLiteral("123") + B(8) + QStringLiteral("CIPW-norm")},
        // Longer than its cell: printed whole, pushing the title right.
        {QStringLiteral("GR-2021-0457AB"),
         B(10) + QStringLiteral("GR-2021-0457AB ") + B(46) + QStringLiteral("GR-2021-0457AB") + B(8) + QStringLiteral("CIPW-norm")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        NormState s = GraniteState('0');
        // Label and printed sample number are set alike, so both cells of the sample line show the
        // same text.
        s.SampleLabel = c.number;
        QStringList expected = ExpectedCipwPage();
        expected[kSampleLine - 1] = c.sampleLine;
        ExpectSamePage(PrintedCipwPage(s, c.number), expected);
    }
}

TEST(ReportPages, ValuesWiderThanTheirCellsPushTheRestOfTheLineRight)
{
    NormState s = GraniteState('0');
    // Each value is wider than its cell: 100000.00, 123456.78 and -12345.60 take 9 columns of an
    // 8-wide index cell, 1234.50, 1000.00 and -100.00 take 7 of 6, and -1000.00 takes 8 of a
    // 7-wide diagram cell.
    s.WATSONM = 100000.0;
    s.R1 = 123456.78;
    s.R2 = -12345.6;
    s.WAGPAITIC = 1234.5;
    s.AGPAITIC = 1000.0;
    s.WFEMGRAT = -100.0;
    s.QZABORWTQZ = -1000.0;
    // 1000000000.00 has 13 characters against the 12-wide input cell of the Total line, so every
    // later cell on that line sits one column further right.
    s.OxideWt.TOTAL = 1000000000.0;

    QStringList expected = ExpectedCipwPage();
    // body plus a body-line index gives the page index: 10 is CaO, 24 the Total line, 32 the Sp
    // row with the agpaitic ratio, 34 the Ru row, 47 to 49 the Watson and De la Roche lines.
    const int body = kBodyStart - 1;
    expected[body + 10] = QStringLiteral("          CaO  " "        1.82" "     1.80" "     0.25" "       Hl "
                          "     0.48" "     0.47" "     Wt pct  Qz" "-1000.00" "    Ab "
                          "  36.98" "    Or " "  27.37");
    expected[body + 24] = QStringLiteral("          Total" "1000000000.00" "   100.02" "                Ol "
                          "     0.73" "     0.72" "     Mol pct An" "   5.07" "    Ab "
                          "  53.96" "    Or " "  40.97");
    expected[body + 32] = B(45) + QStringLiteral("       Sp " "     0.86" "     0.85"
                          "  (Na+K)/Al          Atm wt %" "1234.50" " Grmatm %  " "1000.00");
    expected[body + 34] = B(45) + QStringLiteral("       Ru " "     0.91" "     0.89"
                          "  (Fe+Mn)/(Fe+Mn+Mg) Atm wt %" "-100.00" " Grmatm %  " "  0.57");
    expected[body + 47] = B(73) + QStringLiteral("  Watson & Harrison  M     " "100000.00");
    expected[body + 48] = B(73) + QStringLiteral("  De la Roche R1           " "123456.78");
    expected[body + 49] = B(73) + QStringLiteral("  De la Roche R2           " "-12345.60");
    ExpectSamePage(PrintedCipwPage(s), expected);
    // 73 blanks, the 27-wide label and 100000.00 in nine columns make 109, one more than the 108
    // of a line whose value fits.
    EXPECT_EQ(expected[body + 47].size(), 109);
}

// The state is built as Mesonorm '2' and then switched to CIPW: InitReportLabels must overwrite
// every label the Mesonorm set, or the CIPW page would show Mesonorm text.
TEST(ReportPages, CipwPageAfterAMesonormRunReadsTheCipwLabels)
{
    NormState s = GraniteState('2');
    s.NormTypeCode = '0';
    InitReportLabels(s);
    ExpectSamePage(PrintedCipwPage(s), ExpectedCipwPage());
}

// CIPW init sets entry 110 to Total but leaves 111 and 112 as they were: a stale 111 stays, an
// empty 112 stays empty. The Mesonorm init then fills every entry, none longer than
// ReportLabelCapacity.
TEST(ReportLabels, CipwRunLeavesTheMesonormOnlyEntriesAlone)
{
    NormState s;
    s.ReportLabels[110] = QStringLiteral("before");
    s.ReportLabels[111] = QStringLiteral("kept");
    s.NormTypeCode = '0';
    InitReportLabels(s);
    EXPECT_EQ(s.ReportLabels[110], QStringLiteral("Total"));
    EXPECT_EQ(s.ReportLabels[111], QStringLiteral("kept"));
    EXPECT_TRUE(s.ReportLabels[112].isEmpty());

    s.NormTypeCode = '1';
    InitReportLabels(s);
    for (const QString &label : s.ReportLabels) {
        EXPECT_FALSE(label.isEmpty());
        EXPECT_LE(label.size(), NormState::ReportLabelCapacity);
    }
}

// Prints both pages from one state and then compares it with the original: OxideWt byte for byte
// with memcmp, so even a value rewritten to an equal-comparing one such as -0.0 for 0.0 would
// show; labels and sample label by value.
TEST(ReportPages, PageLeavesTheStateUnchanged)
{
    const NormState before = GraniteState('0');
    NormState s = before;
    PrintedCipwPage(s);
    PrintedMesoPage(s);
    EXPECT_EQ(std::memcmp(&s.OxideWt, &before.OxideWt, sizeof before.OxideWt), 0);
    EXPECT_EQ(s.ReportLabels, before.ReportLabels);
    EXPECT_EQ(s.SampleLabel, before.SampleLabel);
}

// A printer that fails part way through a page.
class FailingSink : public TextLineSink
{
public:
    explicit FailingSink(int failingLine)
        : m_failingLine(failingLine)
    {
    }
    void endLine() override
    {
        // Prefix increment: with 20, the first 19 calls reach the base sink and the 20th throws
        // before it does.
        if (++m_lines == m_failingLine)
            throw Error(QStringLiteral("Printer error: out of paper"));
        TextLineSink::endLine();
    }
    // Set by abort; the test reads it to see that the printer code gave up the job.
    bool aborted = false;
    // Records the call, then forwards to the base sink, whose open state and jobs the test checks
    // afterwards.
    void abort() noexcept override
    {
        aborted = true;
        TextLineSink::abort();
    }

private:
    int m_failingLine;
    // endLine calls seen so far, the throwing one included.
    int m_lines = 0;
};

TEST(ReportPages, PrinterFailureReachesTheCallerAndDropsTheJob)
{
    FailingSink sink(20);
    const auto print = [&] { PrintCipwReport(GraniteState('0'), QStringLiteral("A1"), sink); };
    EXPECT_EQ(test::thrownMessage(print), QStringLiteral("Printer error: out of paper"))
        << "the failure was swallowed";
    EXPECT_TRUE(sink.aborted);
    EXPECT_FALSE(sink.isOpen());
    EXPECT_TRUE(sink.jobs().empty());
}

} // namespace
} // namespace vesk
