/*
 * Prints one sample's norm page through a LineSink, as one PrintJob. print runs four parts in page
 * order: the bold opening frame, the 27 upper body lines, the layout's lower mineral rows, and the
 * totals with the indices, then the closing line. Each line is built from the left by a ReportLine
 * with fixed cell widths, and every label is fetched by index from the state's ReportLabels. The
 * page keeps references to the state, the sample number and the layout, so all three must outlive
 * print.
 */
#include "engine/ReportPage.h"

#include "engine/NormState.h"
#include "engine/ReportLine.h"
#include "platform/printing/LineSink.h"
#include "platform/printing/PrintJob.h"

namespace vesk {
namespace {

// Both fonts share face and size and differ only in the bold flag; printFrameOpening switches to
// the body font right after the sample line.
const TextFont kOpeningFont{QStringLiteral("Courier"), true, 7};
const TextFont kBodyFont{QStringLiteral("Courier"), false, 7};

// Every text line goes through here; empty lines call endLine directly.
void PrintLine(LineSink &printer, QStringView text)
{
    printer.write(text);
    printer.endLine();
}

// Widths of the body's cells.
constexpr int kOxideLabel = 15;
constexpr int kAnalysis = 12;
constexpr int kCation = 9;
constexpr int kMineralLabel = 10;
constexpr int kMineralLabelAfterPct = 19;   // on lines without the unallocated cation
constexpr int kMineralLabelAfterOxide = 28; // on lines without cation cells
constexpr int kNormValue = 9;
constexpr int kLeftBlanks = 45;
// 50 blanks and a label of 5 end the total labels at column 55, under the mineral labels.
constexpr int kTotalBlanks = 50;
constexpr int kTotalLabel = 5;
// An index line ends its label at column 100 and gives its value the next 8 columns.
constexpr int kIndexBlanks = 73;
constexpr int kIndexLabel = 27;
constexpr int kIndexValue = 8;

} // namespace

// Only references are stored: the page reads the state and the layout as they are when print runs.
ReportPage::ReportPage(const NormState &s, const QString &sampleNumber, const Layout &layout)
    : m_s(s)
    , m_sampleNumber(sampleNumber)
    , m_layout(layout)
{
}

// The job object is created before the first write and closed after the closing line, so the whole
// page goes out as one job.
void ReportPage::print(LineSink &printer) const
{
    PrintJob job(printer);
    printFrameOpening(printer);
    printUpperBody(printer);
    printLowerMinerals(printer);
    printTotalsAndIndices(printer);
    // The closing line holds a lone carriage return and prints empty.
    PrintLine(printer, u"\r");
    job.close();
}

void ReportPage::printFrameOpening(LineSink &printer) const
{
    printer.setFont(kOpeningFont);
    // Three empty lines in the bold font come before the sample line.
    for (int i = 0; i < 3; ++i)
        printer.endLine();
    ReportLine sample;
    // The sample number gets a trailing space before it is right-aligned in 4 characters; the
    // sample label follows in 60.
    sample.blanks(10)
        .text(QString(m_sampleNumber + u' '), 4)
        .text(m_s.SampleLabel, 60)
        .blanks(8)
        .text(m_layout.title, 0);
    PrintLine(printer, sample.str());

    printer.setFont(kBodyFont);
    // An empty line is printed when the weight norm is not recalculated, so the headings keep the
    // same depth on the page.
    PrintLine(printer, m_s.RecalcTo100 ? u"Mineral wt % recalculated to 100%" : u"");
    PrintLine(printer, m_s.ReportHeader1);
    PrintLine(printer, m_s.ReportHeader2);
    PrintLine(printer, m_s.ReportHeader3);
    printer.endLine();
}

// Lines 1 to 27: the analysis beside the mineral rows down to the fayalite row, with the
// ratio pairs, the diagram headings and the ternary lines at the right.
void ReportPage::printUpperBody(LineSink &printer) const
{
    // Short aliases keep each entry of the 27-line table on one line.
    const OxideWeights &ox = m_s.OxideWt;
    const CationValues &pct = m_s.CationPct;
    const CationValues &work = m_s.CationWork;
    const NormState &s = m_s;

    // An analysis line with all its cation cells and its mineral.
    const auto full = [this](int oxideLabel, double oxide, double cationPct, double unallocated,
                             int mineralLabel, double weight, double cation) {
        ReportLine line;
        line.text(label(oxideLabel), kOxideLabel)
            .number(oxide, kAnalysis)
            .number(cationPct, kCation)
            .number(unallocated, kCation)
            .text(label(mineralLabel), kMineralLabel)
            .number(weight, kNormValue)
            .number(cation, kNormValue);
        return line;
    };
    // An analysis line whose cation is allocated with another one: no unallocated cell.
    const auto merged = [this](int oxideLabel, double oxide, double cationPct, int mineralLabel,
                               double weight, double cation) {
        ReportLine line;
        line.text(label(oxideLabel), kOxideLabel)
            .number(oxide, kAnalysis)
            .number(cationPct, kCation)
            .text(label(mineralLabel), kMineralLabelAfterPct)
            .number(weight, kNormValue)
            .number(cation, kNormValue);
        return line;
    };
    // A line of a value without cations (water, the total without water).
    const auto noCation = [this](int oxideLabel, double oxide, int mineralLabel, double weight,
                                 double cation) {
        ReportLine line;
        line.text(label(oxideLabel), kOxideLabel)
            .number(oxide, kAnalysis)
            .text(label(mineralLabel), kMineralLabelAfterOxide)
            .number(weight, kNormValue)
            .number(cation, kNormValue);
        return line;
    };
    const auto mineralOnly = [this](int mineralLabel, double weight, double cation) {
        ReportLine line;
        line.blanks(kLeftBlanks)
            .text(label(mineralLabel), kMineralLabel)
            .number(weight, kNormValue)
            .number(cation, kNormValue);
        return line;
    };
    // Takes the line by value and returns it with a diagram heading appended. Each heading stands
    // two lines above its weight-basis ternary line and four lines above its cation-basis one.
    const auto heading = [this](ReportLine line, int headingLabel, int width) {
        return line.text(label(headingLabel), width);
    };
    // The row beside Na2O differs between the norms, so the layout supplies its label and values.
    const Mineral &na2o = m_layout.na2oMineral;

    // Array indices are the body's line numbers from 0. The ratio pairs and ternary lines below
    // are appended to lines already built here, and entry 12 starts empty and becomes the BaO
    // line.
    ReportLine lines[] = {
        full(0, ox.SIO2, pct.Si, work.Si, 1, s.WQZ, s.QZ),
        full(4, ox.TIO2, pct.Ti, work.Ti, 5, s.WCO, s.CO),
        full(6, ox.ZRO2, pct.Zr, work.Zr, 7, s.WZ, s.Z),
        full(10, ox.AL2O3, pct.Al, work.Al, 11, s.WOR, s.OR),
        full(12, ox.CR2O3, pct.Cr, work.Cr, 13, s.WPL, s.PL),
        full(16, ox.FE2O3, pct.Fe3, work.Fe3, 17, s.WPLAB, s.PLAB),
        full(18, ox.FEO, pct.Fe2, work.Fe2, 19, s.WPLAN, s.PLAN),
        merged(22, ox.MNO, pct.Mn, 23, s.WLC, s.LC),
        heading(merged(24, ox.NIO, pct.Ni, 25, s.WNE, s.NE), 26, 44),
        full(27, ox.MGO, pct.Mg, work.Mg, 28, s.WKP, s.KP),
        full(29, ox.CAO, pct.Ca, work.Ca, 30, s.WHL, s.HL),
        merged(34, ox.SRO, pct.Sr, 35, s.WTH, s.TH),
        ReportLine{},
        full(40, ox.NA2O, pct.Na, work.Na, na2o.label, na2o.weight, na2o.cation),
        heading(full(42, ox.K2O, pct.K, work.K, 43, s.WNS, s.NS), 44, 37),
        full(45, ox.P2O5, pct.P, work.P, 46, s.WKS, s.KS),
        noCation(47, ox.LOI, 48, s.WWO, s.WO),
        noCation(52, ox.H2OM, 53, s.WDI, s.DI),
        full(54, ox.SO3, pct.S6, work.S6, 55, s.WDIWO, s.DIWO),
        full(59, ox.S, pct.S, work.S, 60, s.WDIEN, s.DIEN),
        heading(full(61, ox.CL, pct.Cl, work.Cl, 62, s.WDIFS, s.DIFS), 63, 37),
        full(64, ox.F, pct.F, work.F, 65, s.WHY, s.HY),
        full(66, ox.CO2, pct.C, work.C, 67, s.WHYEN, s.HYEN),
        mineralOnly(71, s.WHYFS, s.HYFS),
        merged(72, ox.TOTAL, s.CationTotal, 73, s.WOL, s.OL),
        noCation(77, s.AnhydrousTotal, 78, s.WOLFO, s.OLFO),
        heading(mineralOnly(79, s.WOLFA, s.OLFA), 80, 35),
    };

    // Each ratio pair takes two consecutive labels, here 2 and 3. It adds 19 + 9 + 13 + 9 columns
    // after the mineral cells.
    ratioPair(lines[0], 2, s.WANPL, s.ANPL);
    ratioPair(lines[2], 8, s.WFAOL, s.FAOL);
    ratioPair(lines[4], 14, s.WENHY, s.ENHY);
    ratioPair(lines[6], 20, s.WDIFFIND, s.DIFFIND);
    ternary(lines[10], 31, 15, s.QZABORWTQZ, s.QZABORWTAB, s.QZABORWTOR);
    // The BaO line has no mineral: the cation-basis Qz-Ab-Or line follows its cation
    // percentage, its label ending under that of the weight-basis line.
    lines[12].text(label(36), kOxideLabel).number(ox.BAO, kAnalysis).number(pct.Ba, kCation);
    // Width 52 after the 36 columns of the BaO cells ends the label at column 88, as 73 + 15 does
    // on the other ternary lines.
    ternary(lines[12], 37, 52, s.QZABORTQZ, s.QZABORTAB, s.QZABORTOR);
    ternary(lines[16], 49, 15, s.QZNEKPWTQZ, s.QZNEKPWTNE, s.QZNEKPWTKP);
    ternary(lines[18], 56, 15, s.QZNEKPTQZ, s.QZNEKPTNE, s.QZNEKPTKP);
    ternary(lines[22], 68, 15, s.ORABANWTAN, s.ORABANWTAB, s.ORABANWTOR);
    ternary(lines[24], 74, 15, s.ORABANTAN, s.ORABANTAB, s.ORABANTOR);

    // Printing waits until all the additions are made, since they change lines already in the
    // array.
    for (const ReportLine &line : lines)
        PrintLine(printer, line.str());
}

// The mineral rows after the fayalite row; the A-F-M lines and the index pairs stand beside
// the second, fourth, ... twelfth of them.
void ReportPage::printLowerMinerals(LineSink &printer) const
{
    const NormState &s = m_s;
    // Rows count from 0. With fewer than 12 rows the later cases are never reached, and rows after
    // the twelfth get no extra cells.
    for (std::size_t row = 0; row < m_layout.lowerMinerals.size(); ++row) {
        const Mineral &mineral = m_layout.lowerMinerals[row];
        ReportLine line;
        // The same 45 blanks as the upper mineral-only lines end the label at column 55.
        line.blanks(kLeftBlanks)
            .text(label(mineral.label), kMineralLabel)
            .number(mineral.weight, kNormValue)
            .number(mineral.cation, kNormValue);
        switch (row) {
        // Weight-basis A-F-M on the second row and cation-basis on the fourth, following the
        // heading added to the last upper line.
        case 1: ternary(line, 83, 15, s.WAFMA, s.WAFMF, s.WAFMM); break;
        case 3: ternary(line, 88, 15, s.AFMA, s.AFMF, s.AFMM); break;
        // Each index pair uses two consecutive labels and adds 29 + 6 + 11 + 6 columns.
        case 5: indexPair(line, 93, s.WAGPAITIC, s.AGPAITIC); break;
        case 7: indexPair(line, 97, s.WFEMGRAT, s.FEMGRAT); break;
        case 9: indexPair(line, 101, s.WALKRAT, s.ALKRAT); break;
        case 11: indexPair(line, 105, s.WOXIDRAT, s.OXIDRAT); break;
        default: break;
        }
        PrintLine(printer, line.str());
    }
}

void ReportPage::printTotalsAndIndices(LineSink &printer) const
{
    const NormState &s = m_s;
    // Unlike the upper body, these lambdas print at once, so the order of their calls is the page
    // order.
    const auto total = [&](int totalLabel, double weight, double cation) {
        ReportLine line;
        line.blanks(kTotalBlanks)
            .text(label(totalLabel), kTotalLabel)
            .number(weight, kNormValue)
            .number(cation, kNormValue);
        PrintLine(printer, line.str());
    };
    const auto index = [&](int indexLabel, double value) {
        ReportLine line;
        line.blanks(kIndexBlanks).text(label(indexLabel), kIndexLabel).number(value, kIndexValue);
        PrintLine(printer, line.str());
    };

    // Empty lines set off the salic and femic sums, the total and the index block.
    printer.endLine();
    total(m_layout.salicLabel, s.WSALIC, s.SALIC);
    total(m_layout.femicLabel, s.WFEMIC, s.FEMIC);
    printer.endLine();
    total(m_layout.totalLabel, s.WTOTAL, s.TOTAL);
    printer.endLine();
    printer.endLine();
    // Only the Wright label comes from the layout; the other index labels are the fixed entries
    // 114 to 117.
    index(m_layout.wrightLabel, s.WRIGHTSALK);
    index(114, s.WATSONM);
    index(115, s.R1);
    index(116, s.R2);
    index(117, s.CHEMINDALT);
}

ReportLine &ReportPage::ratioPair(ReportLine &line, int first, double weight, double cation) const
{
    return line.text(label(first), 19).number(weight, 9).text(label(first + 1), 13).number(cation, 9);
}

// A ternary adds firstWidth + 35 columns: three values 7 wide, and the second and third labels 7
// wide each.
ReportLine &ReportPage::ternary(ReportLine &line, int first, int firstWidth, double a, double b,
                                double c) const
{
    return line.text(label(first), firstWidth)
        .number(a, 7)
        .text(label(first + 1), 7)
        .number(b, 7)
        .text(label(first + 2), 7)
        .number(c, 7);
}

ReportLine &ReportPage::indexPair(ReportLine &line, int first, double weight, double cation) const
{
    return line.text(label(first), 29).number(weight, 6).text(label(first + 1), 11).number(cation, 6);
}

// The index must lie within ReportLabels. The view refers to the state's string and lives as long
// as that string does.
QStringView ReportPage::label(int index) const
{
    return m_s.ReportLabels[static_cast<std::size_t>(index)];
}

} // namespace vesk
