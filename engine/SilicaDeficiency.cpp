#include "engine/SilicaDeficiency.h"

#include "engine/NormState.h"

// D = -Si is the deficiency. In each single-mineral step k units of the mineral give up one
// unit of silica: if the mineral holds more than k x D, part of it covers the deficiency;
// otherwise (equality included) all of it is converted. The ratios m / k and 1 / k are the
// published decimal constants, not the fractions they approximate (0.66667 + 0.3333 in the
// titanite step leave a small deficiency on purpose).

namespace vesk {

void DesilicateHypersthene(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.HY > 4 * d) {
        s.OL = 3 * d;
        s.HY -= 4 * d;
        si = 0;
    } else {
        s.OL = 0.75 * s.HY;
        si += 0.25 * s.HY;
        s.HY = 0;
    }
}

void DesilicateSphene(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.SP > 3 * d) {
        s.PF = 2 * d;
        s.SP -= 3 * d;
        si = 0;
    } else {
        s.PF = 0.66667 * s.SP;
        si += 0.3333 * s.SP;
        s.SP = 0;
    }
}

void DesilicateAlbite(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.PLAB > 2.5 * d) {
        s.NE = 1.5 * d;
        s.PLAB -= 2.5 * d;
        si = 0;
    } else {
        s.NE = 0.6 * s.PLAB;
        si += 0.4 * s.PLAB;
        s.PLAB = 0;
    }
}

void DesilicateOrthoclase(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.OR > 5 * d) {
        s.LC = 4 * d;
        s.OR -= 5 * d;
        si = 0;
    } else {
        s.LC = 0.8 * s.OR;
        si += 0.2 * s.OR;
        s.OR = 0;
    }
}

void DesilicateWollastonite(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.WO > 4 * d) {
        s.CS = 3 * d;
        s.WO -= 4 * d;
        si = 0;
    } else {
        s.CS = 0.75 * s.WO;
        si += 0.25 * s.WO;
        s.WO = 0;
    }
}

void DesilicateDiopside(NormState &s)
{
    // The only step that adds to its products: wollastonite and hypersthene have formed
    // Ca-orthosilicate and olivine before it.
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.DI > 4 * d) {
        s.CS += 1.5 * d;
        s.OL += 1.5 * d;
        s.DI -= 4 * d;
        si = 0;
    } else {
        s.CS += 0.375 * s.DI;
        s.OL += 0.375 * s.DI;
        si += 0.25 * s.DI;
        s.DI = 0;
    }
}

void DesilicateLeucite(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.LC > 4 * d) {
        s.KP = 3 * d;
        s.LC -= 4 * d;
        si = 0;
    } else {
        s.KP = 0.75 * s.LC;
        si += 0.25 * s.LC;
        s.LC = 0;
    }
}

namespace {

// Actinolite and albite together cover the whole deficiency as edenite.
void ActinoliteCoversDeficiency(NormState &s, double d)
{
    s.HOED = 4 * d;
    s.PLAB -= 1.25 * d;
    s.HOACT -= 3.75 * d;
    s.CationWork.Si = 0;
}

// Olivine and corundum together cover the whole deficiency as spinel.
void OlivineCoversDeficiency(NormState &s, double d)
{
    s.SPNL = 6 * d;
    s.CO -= 4 * d;
    s.OL -= 3 * d;
    s.CationWork.Si = 0;
}

} // namespace

void DesilicateActinolite(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.HOACT >= 3 * s.PLAB) {
        // Albite is the scarcer.
        if (s.PLAB > 1.25 * d) {
            ActinoliteCoversDeficiency(s, d);
        } else {
            s.HOED = 3.2 * s.PLAB;
            s.HOACT -= 3 * s.PLAB;
            si += 0.8 * s.PLAB;
            s.PLAB = 0;
        }
    } else {
        // Actinolite is the scarcer.
        if (s.HOACT > 3.75 * d) {
            ActinoliteCoversDeficiency(s, d);
        } else {
            s.HOED = 1.067 * s.HOACT;
            s.PLAB -= 0.333 * s.HOACT;
            si += 0.267 * s.HOACT;
            s.HOACT = 0;
        }
    }
}

void DesilicateOlivine(NormState &s)
{
    double &si = s.CationWork.Si;
    const double d = -si;
    if (s.OL >= 0.75 * s.CO) {
        // Corundum is the scarcer.
        if (s.CO > 4 * d) {
            OlivineCoversDeficiency(s, d);
        } else {
            s.SPNL = 1.5 * s.CO;
            s.OL -= 0.75 * s.CO;
            si += 0.25 * s.CO;
            s.CO = 0;
        }
    } else {
        // Olivine is the scarcer.
        if (s.OL > 3 * d) {
            OlivineCoversDeficiency(s, d);
        } else {
            s.SPNL = 2 * s.OL;
            s.CO -= 1.333 * s.OL;
            si += 0.333 * s.OL;
            s.OL = 0;
        }
    }
}

} // namespace vesk
