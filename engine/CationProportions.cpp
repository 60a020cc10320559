/*
 * Turns the oxide weight per cents in NormState into cation proportions, ratios and cation per
 * cents, working in place on the shared CationWork. OxidesToCations must come first;
 * CalcCationRatios must then read CationWork before NormaliseCations scales it, because scaling
 * overwrites those proportions. NormaliseCations scales the proportions and then writes the cation
 * record from CationPct. Every step ends with CheckFloatingPoint, so a fault is raised at the step
 * that made it.
 */
#include "engine/CationProportions.h"

#include "engine/CheckedMath.h"

#include "platform/dataset/PendingNumbers.h"
#include "tables/TdmVsk.h"

namespace vesk {

void OxidesToCations(NormState &s)
{
    const OxideWeights &w = s.OxideWt;
    CationValues &c = s.CationWork;

    // Divisors: the weight of oxide per cation.
    c.Si = w.SIO2 / 60.0848;
    c.Ti = w.TIO2 / 79.89881;
    c.Zr = w.ZRO2 / 123.2188;
    c.Al = w.AL2O3 / 50.9806;
    c.Cr = w.CR2O3 / 75.9951;
    c.Fe3 = w.FE2O3 / 79.8461;
    c.Fe2 = w.FEO / 71.8464;
    c.Mn = w.MNO / 70.9374;
    c.Ni = w.NIO / 74.7094;
    c.Mg = w.MGO / 40.3114;
    c.Ca = w.CAO / 56.0794;
    c.Sr = w.SRO / 103.6194;
    c.Ba = w.BAO / 153.3394;
    c.Na = w.NA2O / 30.9895;
    c.K = w.K2O / 47.0975;
    c.P = w.P2O5 / 70.9723;
    c.S6 = w.SO3 / 80.0622;
    c.S = w.S / 32.064;
    c.Cl = w.CL / 35.453;
    c.F = w.F / 18.9984;
    c.C = w.CO2 / 44.00995;

    // Example: 50 wt % SiO2 alone gives Si 50 / 60.0848 ≈ 0.8322, so R1 = 1000 · 4 · 0.8322 ≈ 3329
    // and R2 = 0.
    s.R1 = 1000 * (4 * c.Si - 11 * (c.Na + c.K) - 2 * (c.Fe2 + c.Fe3 + c.Ti));
    s.R2 = 1000 * (2 * c.Mg + c.Al + 6 * c.Ca);

    MilliCationValues &m = s.MilliCations;
    m.Ti = 1000 * c.Ti;
    m.Al = 1000 * c.Al;
    m.Fe3 = 1000 * c.Fe3;
    m.Fe2 = 1000 * c.Fe2;
    m.Mg = 1000 * c.Mg;
    m.Ca = 1000 * c.Ca;
    m.Na = 1000 * c.Na;
    m.K = 1000 * c.K;

    // Throws if any arithmetic above set a watched flag, so no infinity or NaN reaches the ratios
    // that read CationWork next.
    CheckFloatingPoint();
}

void CalcCationRatios(NormState &s)
{
    const CationValues &c = s.CationWork;
    const double a = (c.Na + c.K) * 0.5;                         // alkali oxides, moles
    const double f = c.Fe3 * 0.5 + c.Fe2;                        // iron oxides, moles
    const double d = 0.55847 * (c.Fe2 + c.Fe3) + 0.54938 * c.Mn; // Fe + Mn by element mass

    // Each guarded ratio keeps its earlier value when the guard fails; a positive divisor makes
    // plain division safe here, except for the WFEMGRAT case, which goes through Divide.
    if (c.Al > 0) {
        s.WAGPAITIC = (22.9898 * c.Na + 39.102 * c.K) / (0.269815 * c.Al);
    }
    // The guard does not protect the divisor against a negative MgO.
    if (d > 0 || c.Mg > 0) {
        s.WFEMGRAT = Divide(100 * d, d + 0.24312 * c.Mg);
    }
    const double afmSum = a + f + c.Mg;
    if (afmSum > 0) {
        s.AFMA = 100 * a / afmSum;
        s.AFMF = 100 * f / afmSum;
        s.AFMM = 100 * c.Mg / afmSum;
    }
    s.OXIDRAT = f > 0 ? 100 * c.Fe2 / f : 0;
    s.ALKRAT = a > 0 ? 50 * c.Na / a : 0;
    if (c.Al > 0) {
        s.AGPAITIC = 200 * a / c.Al;
    }
    // Example: Fe2 0.10, Fe3 0.05, Mn 0 and Mg 0.15 give t 0.15 and FEMGRAT 100 · 0.15 / 0.30 =
    // 50.
    const double t = c.Fe2 + c.Fe3 + c.Mn;
    if (t + c.Mg > 0) {
        s.FEMGRAT = 100 * t / (t + c.Mg);
    }

    CheckFloatingPoint();
}

void ScaleCationsToPercent(NormState &s)
{
    CationValues &c = s.CationWork;
    CationValues &pct = s.CationPct;

    s.CationSum = c.Si + c.Ti + c.Zr + c.Al + c.Fe3 + c.Fe2 + c.Mn + c.Ni + c.Mg + c.Ca + c.Sr
                  + c.Ba + c.Na + c.K + c.P + c.S6 + c.S + c.Cl + c.F + c.C;
    // The negated test also catches a NaN or negative sum. A sum of 1 gives g = 100, so the
    // proportions are only multiplied by 100.
    if (!(s.CationSum > 0)) {
        s.CationSum = 1;
    }
    // Example: a sum of 2.0 gives g 50, and Si 0.8 becomes 40 %.
    const double g = 100 / s.CationSum;

    // Ca is scaled with the others so that the 20 cations without Cr come to 100 %.
    c.Si *= g;
    pct.Si = c.Si;
    c.Ti *= g;
    pct.Ti = c.Ti;
    c.Al *= g;
    pct.Al = c.Al;
    c.Zr *= g;
    pct.Zr = c.Zr;
    c.Cr *= g;
    pct.Cr = c.Cr;
    c.Fe3 *= g;
    pct.Fe3 = c.Fe3;
    c.Fe2 *= g;
    pct.Fe2 = c.Fe2;
    c.Mg *= g;
    pct.Mg = c.Mg;
    c.Ca *= g;
    pct.Ca = c.Ca;
    c.Na *= g;
    pct.Na = c.Na;
    c.K *= g;
    pct.K = c.K;
    c.P *= g;
    pct.P = c.P;
    c.S6 *= g;
    pct.S6 = c.S6;
    c.S *= g;
    pct.S = c.S;
    c.Cl *= g;
    pct.Cl = c.Cl;
    c.F *= g;
    pct.F = c.F;
    c.C *= g;
    pct.C = c.C;

    // The minor cations keep their unscaled proportions in CationWork; nothing reads them.
    pct.Mn = c.Mn * g;
    pct.Ni = c.Ni * g;
    pct.Sr = c.Sr * g;
    pct.Ba = c.Ba * g;

    // From here on, Fe2 and Ca in CationWork hold the merged values for the allocation steps,
    // while CationPct keeps each cation separate for the record.
    c.Fe2 = pct.Fe2 + pct.Mn + pct.Ni;
    c.Ca = pct.Ca + pct.Sr + pct.Ba;

    // Mn, Ni, Sr and Ba count through the merged Fe2 and Ca; S, Cl and F are left out and Cr is
    // added. With a positive CationSum the total is therefore 100 + Cr − S − Cl − F.
    s.CationTotal = c.Si + c.Ti + c.Zr + c.Al + c.Cr + c.Fe3 + c.Fe2 + c.Mg + c.Ca + c.Na + c.K
                    + c.P + c.S6 + c.C;

    CheckFloatingPoint();
}

void WriteCationRecord(const NormState &s, TdmVsk &dm)
{
    // One record per sample number, overwritten by every calculation.
    if (dm.cdsNormsCat.recordCount() <= 0) {
        dm.cdsNormsCat.append();
    } else {
        dm.cdsNormsCat.edit();
    }
    const CationValues &pct = s.CationPct;
    const PendingNumbers record(dm.cdsNormsCat);
    record.set(dm.cdsNormsCatSI, pct.Si);
    record.set(dm.cdsNormsCatTI, pct.Ti);
    record.set(dm.cdsNormsCatZR, pct.Zr);
    record.set(dm.cdsNormsCatAL, pct.Al);
    record.set(dm.cdsNormsCatCR, pct.Cr);
    record.set(dm.cdsNormsCatFE3, pct.Fe3);
    record.set(dm.cdsNormsCatFE2, pct.Fe2);
    record.set(dm.cdsNormsCatMN, pct.Mn);
    record.set(dm.cdsNormsCatNI, pct.Ni);
    record.set(dm.cdsNormsCatMG, pct.Mg);
    record.set(dm.cdsNormsCatCA, pct.Ca);
    record.set(dm.cdsNormsCatSR, pct.Sr);
    record.set(dm.cdsNormsCatBA, pct.Ba);
    record.set(dm.cdsNormsCatNA, pct.Na);
    record.set(dm.cdsNormsCatK, pct.K);
    record.set(dm.cdsNormsCatP, pct.P);
    record.set(dm.cdsNormsCatSO, pct.S6);
    record.set(dm.cdsNormsCatS, pct.S);
    record.set(dm.cdsNormsCatCL, pct.Cl);
    record.set(dm.cdsNormsCatF, pct.F);
    record.set(dm.cdsNormsCatC, pct.C);
    record.set(dm.cdsNormsCatTOTAL, s.CationTotal);
    dm.cdsNormsCat.post();
}

void NormaliseCations(NormState &s, TdmVsk &dm)
{
    // Must come first: WriteCationRecord reads CationPct and CationTotal, which this sets.
    ScaleCationsToPercent(s);
    WriteCationRecord(s, dm);
}

} // namespace vesk
