#include "engine/TernaryCoordinates.h"

#include "engine/CheckedMath.h"

namespace vesk {

// The tests protect the divisors for mineral amounts of 0 or more; a norm built from negative
// analysis values can still bring one to 0, so every division is checked.

void CalcQzAbOrDiagram(NormState &s)
{
    s.QZABORTQZ = 0;
    s.QZABORTAB = 0;
    s.QZABORTOR = 0;
    s.QZABORWTQZ = 0;
    s.QZABORWTAB = 0;
    s.QZABORWTOR = 0;
    if (!(s.LC + s.NE + s.KP <= 0 && s.WPLAB + s.WOR + s.WQZ > 0)) {
        return;
    }
    const double weightSum = s.WQZ + s.WPLAB + s.WOR;
    s.QZABORWTQZ = Divide(100 * s.WQZ, weightSum);
    s.QZABORWTAB = Divide(100 * s.WPLAB, weightSum);
    s.QZABORWTOR = Divide(100 * s.WOR, weightSum);
    const double cationSum = s.QZ + s.PLAB + s.OR;
    s.QZABORTQZ = Divide(100 * s.QZ, cationSum);
    s.QZABORTAB = Divide(100 * s.PLAB, cationSum);
    s.QZABORTOR = Divide(100 * s.OR, cationSum);

    CheckFloatingPoint();
}

void CalcQzNeKsDiagram(NormState &s)
{
    s.QZNEKPTQZ = 0;
    s.QZNEKPTNE = 0;
    s.QZNEKPTKP = 0;
    s.QZNEKPWTQZ = 0;
    s.QZNEKPWTNE = 0;
    s.QZNEKPWTKP = 0;
    if (!(s.DIFFIND > 0)) {
        return;
    }
    // Si, Na and K held by the felsic minerals, from their composition in units.
    const double q = 0.6 * (s.PLAB + s.OR) + s.QZ + 0.5 * s.LC + 0.3333333 * (s.NE + s.KP);
    const double n = 0.333333 * s.NE + 0.2 * s.PLAB;
    const double k = 0.2 * s.OR + 0.25 * s.LC + 0.333333 * s.KP;
    const double t = q + n + k;
    s.QZNEKPTQZ = Divide(100 * q, t);
    s.QZNEKPTNE = Divide(100 * n, t);
    s.QZNEKPTKP = Divide(100 * k, t);

    // Weight fractions of kaliophilite in orthoclase and leucite, of nepheline in albite.
    const double r = Divide(100, s.WDIFFIND);
    s.QZNEKPWTKP = (0.56826 * s.WOR + s.WKP + 0.72469 * s.WLC) * r;
    s.QZNEKPWTNE = (0.54173 * s.WPLAB + s.WNE) * r;
    s.QZNEKPWTQZ = 100 - s.QZNEKPWTKP - s.QZNEKPWTNE;

    CheckFloatingPoint();
}

void CalcAnAbOrDiagram(NormState &s)
{
    s.ORABANTAN = 0;
    s.ORABANTOR = 0;
    s.ORABANTAB = 0;
    s.ORABANWTAN = 0;
    s.ORABANWTAB = 0;
    s.ORABANWTOR = 0;
    if (!(s.PL + s.OR > 0)) {
        return;
    }
    const double weightSum = s.WPLAN + s.WPLAB + s.WOR;
    s.ORABANWTAN = Divide(100 * s.WPLAN, weightSum);
    s.ORABANWTAB = Divide(100 * s.WPLAB, weightSum);
    s.ORABANWTOR = Divide(100 * s.WOR, weightSum);
    const double cationSum = s.PLAN + s.PLAB + s.OR;
    s.ORABANTAN = Divide(100 * s.PLAN, cationSum);
    s.ORABANTAB = Divide(100 * s.PLAB, cationSum);
    s.ORABANTOR = Divide(100 * s.OR, cationSum);

    CheckFloatingPoint();
}

} // namespace vesk
