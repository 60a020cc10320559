/*
 * Turns the cation norm into the weight norm and sums both. ClearNormMinerals zeroes a sample's
 * amounts, weights and totals. After the norm's steps, CalcMineralWeights weighs each amount and
 * splits the solid solutions by XMg and XFe; CalcMineralRatios and CalcDifferentiationIndex derive
 * ratios and the index from both norms, and CalcNormTotals sums them. The index must come before
 * the totals, since the salic sums start from it. RecalcWeightNormTo100 scales the weight norm to
 * 100 and recomputes what depends on it.
 */
#include "engine/WeightNorm.h"

#include "engine/CheckedMath.h"

namespace vesk {

namespace {

void SumWeightNorm(NormState &s)
{
    // The felsic weights enter through WDIFFIND; WPLAN is added on its own.
    s.WSALIC = s.WDIFFIND + s.WCO + s.WZ + s.WPLAN + s.WHL + s.WTH;
    s.WFEMIC = s.WAC + s.WNS + s.WKS + s.WWO + s.WDI + s.WHY + s.WOL + s.WBI + s.WHO + s.WSPNL
               + s.WCS + s.WMT + s.WCM + s.WIL + s.WHM + s.WSP + s.WPF + s.WRU + s.WAP + s.WFL
               + s.WPY + s.WCC;
    s.WTOTAL = s.WFEMIC + s.WSALIC;
}

} // namespace

void ClearNormMinerals(NormState &s)
{
    // Only these fields are reset. WPL, the diopside, hypersthene and olivine parts and the ratios
    // are not; CalcMineralWeights and the ratio steps rewrite them.
    s.QZ = 0;
    s.CO = 0;
    s.Z = 0;
    s.OR = 0;
    s.PLAB = 0;
    s.PLAN = 0;
    s.LC = 0;
    s.NE = 0;
    s.KP = 0;
    s.HL = 0;
    s.TH = 0;
    s.AC = 0;
    s.NS = 0;
    s.KS = 0;
    s.WO = 0;
    s.DI = 0;
    s.HY = 0;
    s.OL = 0;
    s.CS = 0;
    s.MT = 0;
    s.CM = 0;
    s.IL = 0;
    s.HM = 0;
    s.SP = 0;
    s.PF = 0;
    s.RU = 0;
    s.AP = 0;
    s.FL = 0;
    s.PY = 0;
    s.CC = 0;
    s.XMg = 0;
    s.XFe = 0;
    s.HO = 0;
    s.HOACT = 0;
    s.HORI = 0;
    s.HOED = 0;
    s.BI = 0;
    s.SPNL = 0;
    s.TOTAL = 0;
    s.WQZ = 0;
    s.WCO = 0;
    s.WZ = 0;
    s.WOR = 0;
    s.WPLAB = 0;
    s.WPLAN = 0;
    s.WLC = 0;
    s.WNE = 0;
    s.WKP = 0;
    s.WHL = 0;
    s.WTH = 0;
    s.WAC = 0;
    s.WNS = 0;
    s.WKS = 0;
    s.WWO = 0;
    s.WDI = 0;
    s.WHY = 0;
    s.WOL = 0;
    s.WCS = 0;
    s.WMT = 0;
    s.WCM = 0;
    s.WIL = 0;
    s.WHM = 0;
    s.WSP = 0;
    s.WPF = 0;
    s.WRU = 0;
    s.WAP = 0;
    s.WFL = 0;
    s.WPY = 0;
    s.WCC = 0;
    s.WHO = 0;
    s.WBI = 0;
    s.WHOACT = 0;
    s.WHOED = 0;
    s.WHORI = 0;
    s.WSPNL = 0;
    s.WTOTAL = 0;
    s.CHEMINDALT = 0;
}

void CalcMineralWeights(NormState &s)
{
    // Back from cation per cent to proportions, so that amount x weight per unit is wt %.
    const double b = 0.01 * s.CationSum;

    s.WQZ = s.QZ * 60.0848 * b;
    s.WCO = s.CO * 50.9806 * b;
    s.WZ = s.Z * 91.6518 * b;
    s.WOR = s.OR * 55.6673 * b;
    s.WPLAB = s.PLAB * 52.4449 * b;
    s.WPLAN = s.PLAN * 55.642 * b;
    s.WPL = s.WPLAB + s.WPLAN;
    s.WLC = s.LC * 54.563 * b;
    s.WNE = s.NE * 47.3516 * b;
    s.WKP = s.KP * 52.7224 * b;
    // Halite, fluorite and pyrite count 2, 3 and 3 units per formula: weigh them per unit.
    s.WHL = s.HL * (58.4428 / 2) * b;
    s.WTH = s.TH * 47.3471 * b;
    s.WAC = s.AC * 57.7513 * b;
    s.WNS = s.NS * 40.687 * b;
    s.WKS = s.KS * 51.4294 * b;
    s.WWO = s.WO * 58.0821 * b;
    // Diopside weighs its wollastonite half by DI alone, and its other half by XMg and XFe.
    s.WDIWO = s.DI * 29.0411 * b;
    s.WDIEN = s.DI * s.XMg * 25.0991 * b;
    s.WDIFS = s.DI * s.XFe * 32.9828 * b;
    s.WDI = s.WDIWO + s.WDIEN + s.WDIFS;
    s.WHYEN = s.HY * s.XMg * 50.1981 * b;
    s.WHYFS = s.HY * s.XFe * 65.9656 * b;
    s.WHY = s.WHYEN + s.WHYFS;
    s.WOLFO = s.OL * s.XMg * 46.9025 * b;
    s.WOLFA = s.OL * s.XFe * 67.92591 * b;
    s.WOL = s.WOLFO + s.WOLFA;
    // Biotite and the amphiboles weigh a per-unit mix of the Mg and Fe end members.
    s.WBI = s.BI * (s.XMg * 49.90886 + s.XFe * 61.73449) * b;
    s.WHOACT = s.HOACT * (s.XMg * 52.9596 + s.XFe * 63.47128) * b;
    s.WHOED = s.HOED * (s.XMg * 51.01747 + s.XFe * 60.8722) * b;
    s.WHORI = s.HORI * 61.19259 * b;
    s.WSPNL = s.SPNL * 47.4242 * b;
    s.WHO = s.WHOACT + s.WHOED + s.WHORI;
    s.WCS = s.CS * 57.4151 * b;
    s.WMT = s.MT * 77.1795 * b;
    s.WCM = s.CM * 74.6122 * b;
    s.WIL = s.IL * 75.8726 * b;
    s.WHM = s.HM * 79.8461 * b;
    s.WSP = s.SP * 65.3543 * b;
    s.WPF = s.PF * 67.9891 * b;
    s.WRU = s.RU * 79.89881 * b;
    // Fluorapatite counts 9 units per formula, the factor is that of 8.
    if (s.OxideWt.F > 0) {
        s.WAP = s.AP * (63.0391 * 8 / 9) * b;
    } else {
        s.WAP = s.AP * 61.6642 * b;
    }
    s.WFL = s.FL * (78.0768 / 3) * b;
    s.WPY = s.PY * (119.975 / 3) * b;
    s.WCC = s.CC * 50.044675 * b;

    // DIFS is the remainder of DIWO, so DI 10 with XMg 0.7 gives 5, 3.5 and 1.5. OLFA and HYFS are
    // likewise remainders.
    s.DIWO = 0.5 * s.DI;
    s.DIEN = 0.5 * s.DI * s.XMg;
    s.DIFS = s.DIWO - s.DIEN;
    s.OLFO = s.OL * s.XMg;
    s.OLFA = s.OL - s.OLFO;
    s.HYEN = s.HY * s.XMg;
    s.HYFS = s.HY - s.HYEN;

    // PL is set here, so CalcMineralRatios, which tests it, must run afterwards.
    s.PL = s.PLAB + s.PLAN;

    CheckFloatingPoint();
}

void CalcMineralRatios(NormState &s)
{
    s.ANPL = 0;
    s.FAOL = 0;
    s.ENHY = 0;
    s.WANPL = 0;
    s.WFAOL = 0;
    s.WENHY = 0;
    // The guards test the cation amounts; the weight divisors follow them only for analyses
    // without negative values, hence the checked divisions.
    if (s.PL > 0) {
        // PLAN 3 of PL 12 gives ANPL 25.
        s.ANPL = 100 * s.PLAN / s.PL;
        s.WANPL = Divide(100 * s.WPLAN, s.WPL);
    }
    if (s.OL > 0) {
        // The cation ratios of olivine and hypersthene come from XFe and XMg, not from the
        // amounts.
        s.FAOL = 100 * s.XFe;
        s.WFAOL = Divide(100 * s.WOLFA, s.WOL);
    }
    if (s.HY > 0) {
        s.ENHY = 100 * s.XMg;
        s.WENHY = Divide(100 * s.WHYEN, s.WHY);
    }

    CheckFloatingPoint();
}

void CalcDifferentiationIndex(NormState &s)
{
    // The felsic amounts. DIFFIND also gates CalcQzNeKsDiagram, and WDIFFIND is that diagram's
    // divisor.
    s.DIFFIND = s.QZ + s.OR + s.PLAB + s.NE + s.LC + s.KP;
    s.WDIFFIND = s.WQZ + s.WOR + s.WPLAB + s.WNE + s.WLC + s.WKP;

    CheckFloatingPoint();
}

void CalcNormTotals(NormState &s)
{
    // SALIC starts from DIFFIND, so CalcDifferentiationIndex must already have run. PLAN is added
    // here because only PLAB is in the index.
    s.SALIC = s.DIFFIND + s.CO + s.Z + s.PLAN + s.HL + s.TH;
    s.FEMIC = s.AC + s.NS + s.KS + s.WO + s.DI + s.HY + s.OL + s.BI + s.HO + s.SPNL + s.CS + s.MT
              + s.CM + s.IL + s.HM + s.SP + s.PF + s.RU + s.AP + s.FL + s.PY + s.CC;
    s.TOTAL = s.FEMIC + s.SALIC;
    SumWeightNorm(s);

    CheckFloatingPoint();
}

void RecalcWeightNormTo100(NormState &s)
{
    // A WTOTAL of 98 gives g of about 1.0204. The composite sums are rebuilt from their scaled
    // parts rather than scaled themselves.
    const double g = Divide(100, s.WTOTAL);

    s.WQZ *= g;
    s.WCO *= g;
    s.WZ *= g;
    s.WOR *= g;
    s.WPLAB *= g;
    s.WPLAN *= g;
    s.WPL = s.WPLAB + s.WPLAN;
    s.WLC *= g;
    s.WNE *= g;
    s.WKP *= g;
    s.WHL *= g;
    s.WTH *= g;
    s.WAC *= g;
    s.WNS *= g;
    s.WKS *= g;
    s.WWO *= g;
    s.WDIWO *= g;
    s.WDIEN *= g;
    s.WDIFS *= g;
    s.WDI = s.WDIWO + s.WDIEN + s.WDIFS;
    s.WHYEN *= g;
    s.WHYFS *= g;
    s.WHY = s.WHYEN + s.WHYFS;
    s.WOLFO *= g;
    s.WOLFA *= g;
    s.WOL = s.WOLFO + s.WOLFA;
    s.WBI *= g;
    s.WHOACT *= g;
    s.WHOED *= g;
    s.WHORI *= g;
    s.WSPNL *= g;
    s.WHO = s.WHOACT + s.WHOED + s.WHORI;
    s.WCS *= g;
    s.WMT *= g;
    s.WCM *= g;
    s.WIL *= g;
    s.WHM *= g;
    s.WSP *= g;
    s.WPF *= g;
    s.WRU *= g;
    s.WAP *= g;
    s.WFL *= g;
    s.WPY *= g;
    s.WCC *= g;

    // Cation amounts are untouched, so only the weight ratios, WDIFFIND and the weight sums
    // change. SumWeightNorm runs last because WSALIC reads the new WDIFFIND.
    CalcMineralRatios(s);
    CalcDifferentiationIndex(s);
    SumWeightNorm(s);

    CheckFloatingPoint();
}

} // namespace vesk
