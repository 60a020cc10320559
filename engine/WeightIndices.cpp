/*
 * Derives indices of one sample from its wt % analysis and its cation per cents. CalcWeightIndices
 * runs the iron, A-F-M, alkali, Wright and Roser-Korsch steps only for a total above 10, and
 * otherwise leaves their fields as they were; Watson's M is set for every sample.
 * CalcAlterationIndices is a separate entry that needs the CaCorrection left by the norm's steps.
 */
#include "engine/WeightIndices.h"

#include "engine/CheckedMath.h"

namespace vesk {

namespace {

void CalcIronAndAfm(NormState &s)
{
    const OxideWeights &w = s.OxideWt;
    // e is the iron sum: FeO 8 and Fe2O3 2 give WOXIDRAT 80 and a total iron of 8 + 1.7996 =
    // 9.7996.
    const double e = w.FEO + w.FE2O3;
    if (e > 0) {
        s.WOXIDRAT = 100 * w.FEO / e;
        const double feOt = w.FEO + 0.8998 * w.FE2O3; // total iron as FeO
        // e > 0 keeps this divisor positive only for analyses without negative values.
        const double k = Divide(100, s.TOTALALK + feOt + w.MGO);
        // The three A-F-M shares add up to 100.
        s.WAFMA = s.TOTALALK * k;
        s.WAFMF = feOt * k;
        s.WAFMM = w.MGO * k;
    } else {
        s.WOXIDRAT = 0;
        s.WAFMA = 0;
        s.WAFMF = 0;
        s.WAFMM = 0;
    }
}

void CalcWrightsAlkalinity(NormState &s)
{
    const OxideWeights &w = s.OxideWt;
    double alkali = s.TOTALALK;
    s.WRIGHTSALK = 0;
    // K2O/Na2O is 0 without Na2O. With SiO2 above 50 and a ratio strictly between 1 and 2.5, the
    // alkali term becomes 2 x Na2O: Na2O 3 and K2O 4.5 give 6 instead of 7.5.
    const double ratio = w.NA2O > 0 ? w.K2O / w.NA2O : 0;
    if (s.TOTALALK > 0) {
        if (w.SIO2 > 50 && ratio > 1 && ratio < 2.5) {
            alkali = 2 * w.NA2O;
        }
        const double sum = w.AL2O3 + w.CAO;
        // Al2O3 15 and CaO 5 with an alkali term of 6 give 26 / 14, about 1.857.
        s.WRIGHTSALK = Divide(sum + alkali, sum - alkali);
    }
}

void CalcRoserKorsch(NormState &s)
{
    const OxideWeights &w = s.OxideWt;
    s.ROSKOR_D1 = 0;
    s.ROSKOR_D2 = 0;
    s.ROSKOR_D3 = 0;
    s.ROSKOR_D4 = 0;
    // D3 and D4 divide by Al2O3 directly, so all four stay 0 unless it is positive.
    if (!(w.AL2O3 > 0)) {
        return;
    }
    // Dividing by 0.8998 turns FeO into Fe2O3 equivalent, the inverse of the factor in
    // CalcIronAndAfm.
    const double fe2o3t = w.FEO / 0.8998 + w.FE2O3;
    const double al = w.AL2O3;
    s.ROSKOR_D1 = -1.773 * w.TIO2 + 0.607 * w.AL2O3 + 0.76 * fe2o3t - 1.5 * w.MGO + 0.616 * w.CAO
                  + 0.509 * w.NA2O - 1.224 * w.K2O - 9.09;
    s.ROSKOR_D2 = 0.445 * w.TIO2 + 0.07 * w.AL2O3 - 0.25 * fe2o3t - 1.142 * w.MGO + 0.438 * w.CAO
                  + 1.475 * w.NA2O + 1.426 * w.K2O - 6.861;
    s.ROSKOR_D3 = 30.638 * w.TIO2 / al - 12.541 * fe2o3t / al + 7.329 * w.MGO / al
                  + 12.031 * w.NA2O / al + 35.402 * w.K2O / al - 6.382;
    s.ROSKOR_D4 = 56.5 * w.TIO2 / al - 10.879 * fe2o3t / al + 30.875 * w.MGO / al
                  - 5.404 * w.NA2O / al + 11.12 * w.K2O / al - 3.89;
}

void CalcWatsonM(NormState &s)
{
    const CationValues &pct = s.CationPct;
    const double p = pct.Si * pct.Al;
    // Zero when Si x Al is not positive; larger results are capped at 100000.
    s.WATSONM = p > 0 ? 100 * (pct.Na + pct.K + 2 * pct.Ca) / p : 0;
    if (s.WATSONM > 100000) {
        s.WATSONM = 100000.0;
    }
}

} // namespace

void CalcWeightIndices(NormState &s)
{
    const OxideWeights &w = s.OxideWt;
    // At 10 wt % or less, AnhydrousTotal, TOTALALK and the helpers' outputs keep their previous
    // values.
    if (w.TOTAL > 10) {
        s.AnhydrousTotal = w.TOTAL - w.LOI - w.H2OM;
        s.TOTALALK = w.NA2O + w.K2O;
        CalcIronAndAfm(s);
        s.WALKRAT = s.TOTALALK > 0 ? 100 * w.NA2O / s.TOTALALK : 0;
        CalcWrightsAlkalinity(s);
        CalcRoserKorsch(s);
    }
    CalcWatsonM(s);

    CheckFloatingPoint();
}

void CalcAlterationIndices(NormState &s)
{
    const CationValues &pct = s.CationPct;
    const MilliCationValues &m = s.MilliCations;

    // The guard tests the plain sum, the division uses the weighted one: with more Ca in
    // accessory minerals than in the sample the divisor can reach 0 while the guard holds.
    s.CHEMINDALT = 0;
    if (pct.Al + pct.Ca - s.CaCorrection + pct.Na + pct.K > 0) {
        s.CHEMINDALT = Divide(50 * pct.Al,
                              0.5 * pct.Al + pct.Ca - s.CaCorrection + 0.5 * pct.Na + 0.5 * pct.K);
    }
    s.PERALUMIND = 0;
    if (pct.Ca + pct.Na + pct.K > 0) {
        s.PERALUMIND = Divide(0.5 * pct.Al, pct.Ca + 0.5 * pct.Na + 0.5 * pct.K);
    }
    // Debon and Lefort A and B come from millication values, without the Ca correction.
    s.DEBLEFOR_A = m.Al - (m.Na + m.K + 2 * m.Ca);
    s.DEBLEFOR_B = m.Fe3 + m.Fe2 + m.Mg + m.Ti;

    CheckFloatingPoint();
}

} // namespace vesk
