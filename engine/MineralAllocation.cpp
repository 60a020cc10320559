#include "engine/MineralAllocation.h"

#include "engine/NormState.h"

// Most steps join two reservoirs in the fixed ratio of one mineral: if the first covers what
// all of the second needs, the second is used up; otherwise the first is, and the second keeps
// the rest. The tests are written with exactly the operator (> or >=) that decides which branch
// takes equality, and the constants with exactly their published digits.

namespace vesk {

void AllocApatite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.F > 0) {
        // Fluorapatite: one F per formula, and its Ca counts as bound for the alteration index.
        if (c.Ca > 1.66667 * c.P) {
            s.CaCorrection += 1.66667 * c.P;
            s.AP = 3 * c.P;
            c.Ca -= 1.66667 * c.P;
            c.F -= 0.111111 * s.AP;
            c.P = 0;
        } else {
            s.CaCorrection += c.Ca;
            s.AP = 1.8 * c.Ca;
            c.P -= 0.6 * c.Ca;
            c.Ca = 0;
            c.F -= 0.111111 * s.AP;
        }
    } else {
        if (c.Ca > 1.66667 * c.P) {
            s.AP = 2.66667 * c.P;
            c.Ca -= 1.66667 * c.P;
            c.P = 0;
        } else {
            s.AP = 1.6 * c.Ca;
            c.P -= 0.6 * c.Ca;
            c.Ca = 0;
        }
    }
}

void AllocHalite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Na > c.Cl) {
        s.HL = 2 * c.Cl;
        c.Na -= c.Cl;
        c.Cl = 0;
    } else {
        s.HL = 2 * c.Na;
        c.Cl -= c.Na;
        c.Na = 0;
    }
}

void AllocThenardite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Na > 2 * c.S6) {
        s.TH = 3 * c.S6;
        c.Na -= 2 * c.S6;
        c.S6 = 0;
    } else {
        s.TH = 1.5 * c.Na;
        c.S6 -= 0.5 * c.Na;
        c.Na = 0;
    }
}

void AllocPyrite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.S >= 2 * c.Fe2) {
        s.PY = 3 * c.Fe2;
        c.S -= 2 * c.Fe2;
        c.Fe2 = 0;
    } else {
        s.PY = 1.5 * c.S;
        c.Fe2 -= 0.5 * c.S;
        c.S = 0;
    }
}

void AllocChromite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Cr >= 2 * c.Fe2) {
        s.CM = 3 * c.Fe2;
        c.Cr -= 2 * c.Fe2;
        c.Fe2 = 0;
    } else {
        s.CM = 1.5 * c.Cr;
        c.Fe2 -= 0.5 * c.Cr;
        c.Cr = 0;
    }
}

void AllocIlmenite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Fe2 > c.Ti) {
        s.IL = 2 * c.Ti;
        c.Fe2 -= c.Ti;
        c.Ti = 0;
    } else {
        s.IL = 2 * c.Fe2;
        c.Ti -= c.Fe2;
        c.Fe2 = 0;
    }
}

void AllocFluorite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.F <= 0)
        return;
    if (c.F >= 2 * c.Ca) {
        s.FL = 3 * c.Ca;
        s.CaCorrection += c.Ca;
        c.F -= 2 * c.Ca;
        c.Ca = 0;
    } else {
        s.FL = 1.5 * c.F;
        c.Ca -= 0.5 * c.F;
        s.CaCorrection += 0.5 * c.F;
        c.F = 0;
    }
}

void AllocCalcite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Ca > c.C) {
        s.CC = 2 * c.C;
        c.Ca -= c.C;
        s.CaCorrection += c.C;
        c.C = 0;
    } else {
        s.CC = 2 * c.Ca;
        c.C -= c.Ca;
        s.CaCorrection += c.Ca;
        c.Ca = 0;
    }
}

void AllocZircon(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Si > c.Zr) {
        s.Z = 2 * c.Zr;
        c.Si -= c.Zr;
        c.Zr = 0;
    } else {
        s.Z = 2 * c.Si;
        c.Zr -= c.Si;
        c.Si = 0;
    }
}

void AllocOrthoclase(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Al >= c.K) {
        s.OR = 5 * c.K;
        c.Si -= 3 * c.K;
        c.Al -= c.K;
        c.K = 0;
    } else {
        // K beyond the Al of orthoclase becomes K-metasilicate.
        s.OR = 5 * c.Al;
        c.K -= c.Al;
        s.KS = 1.5 * c.K;
        c.Si -= 0.5 * c.K + 3 * c.Al;
        c.Al = 0;
        c.K = 0;
    }
}

void AllocAlbite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Al >= c.Na) {
        s.PLAB = 5 * c.Na;
        c.Si -= 3 * c.Na;
        c.Al -= c.Na;
        c.Na = 0;
    } else {
        s.PLAB = 5 * c.Al;
        c.Si -= 3 * c.Al;
        c.Na -= c.Al;
        c.Al = 0;
    }
}

void AllocAnorthite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Al > 2 * c.Ca) {
        // Al beyond anorthite becomes corundum.
        s.PLAN = 5 * c.Ca;
        s.CO = c.Al - 2 * c.Ca;
        c.Si -= 2 * c.Ca;
        c.Ca = 0;
        c.Al = 0;
    } else {
        s.PLAN = 2.5 * c.Al;
        c.Ca -= 0.5 * c.Al;
        c.Si -= c.Al;
        c.Al = 0;
    }
}

void AllocAcmite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Fe3 >= c.Na) {
        s.AC = 4 * c.Na;
        c.Si -= 2 * c.Na;
        c.Fe3 -= c.Na;
        c.Na = 0;
    } else {
        // Na beyond the Fe3 of acmite becomes Na-metasilicate.
        s.AC = 4 * c.Fe3;
        c.Na -= c.Fe3;
        s.NS = 1.5 * c.Na;
        c.Si -= 0.5 * c.Na + 2 * c.Fe3;
        c.Na = 0;
        c.Fe3 = 0;
    }
}

void AllocSphene(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Ca >= c.Ti) {
        s.SP = 3 * c.Ti;
        c.Si -= c.Ti;
        c.Ca -= c.Ti;
        s.CaCorrection += c.Ti;
        c.Ti = 0;
    } else {
        // Ti beyond the Ca of titanite becomes rutile.
        s.SP = 3 * c.Ca;
        c.Si -= c.Ca;
        s.RU = c.Ti - c.Ca;
        s.CaCorrection += c.Ca;
        c.Ca = 0;
        c.Ti = 0;
    }
}

void AllocMagnetite(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Fe3 > 2 * c.Fe2) {
        // Fe3 beyond magnetite becomes hematite.
        s.MT = 3 * c.Fe2;
        s.HM = c.Fe3 - 2 * c.Fe2;
        c.Fe3 = 0;
        c.Fe2 = 0;
    } else {
        s.MT = 1.5 * c.Fe3;
        c.Fe2 -= 0.5 * c.Fe3;
        c.Fe3 = 0;
    }
}

namespace {

// Whatever Na riebeckite leaves goes into Na-metasilicate.
void NaRestToMetasilicate(NormState &s)
{
    auto &c = s.CationWork;
    s.NS = 1.5 * c.Na;
    c.Si -= 0.5 * c.Na;
    c.Na = 0;
}

} // namespace

void AllocRiebeckite(NormState &s)
{
    auto &c = s.CationWork;
    const bool naLimits = c.Fe3 >= c.Na && c.Fe2 > 1.5 * c.Na;
    const bool fe3Limits = c.Fe3 < c.Na && c.Fe2 > 1.5 * c.Fe3;
    if (naLimits) {
        s.HORI = 7.5 * c.Na;
        c.Fe3 -= c.Na;
        c.Fe2 -= 1.5 * c.Na;
        c.Si -= 4 * c.Na;
        c.Na = 0;
    } else if (fe3Limits) {
        s.HORI = 7.5 * c.Fe3;
        c.Si -= 4 * c.Fe3;
        c.Na -= c.Fe3;
        c.Fe2 -= 1.5 * c.Fe3;
        c.Fe3 = 0;
        NaRestToMetasilicate(s);
    } else {
        // Fe2 limits: at most 1.5 times the smaller of Na and Fe3.
        s.HORI = 5 * c.Fe2;
        c.Si -= 2.666667 * c.Fe2;
        c.Fe3 -= 0.666667 * c.Fe2;
        c.Na -= 0.666667 * c.Fe2;
        c.Fe2 = 0;
        NaRestToMetasilicate(s);
    }
}

void AllocQuartz(NormState &s)
{
    auto &c = s.CationWork;
    if (c.Si > 0)
        s.QZ = c.Si;
    // A deficiency no step could make up stays as a negative residue.
    if (c.Si >= 0)
        c.Si = 0;
}

} // namespace vesk
