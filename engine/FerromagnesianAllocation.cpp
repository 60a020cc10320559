/*
 * Allocates the pooled Fe2 + Mg and the remaining Ca to the ferromagnesian minerals, passing
 * amounts through the FeMgPool, WO, HY, OR and HOACT fields of NormState. PoolFerromagnesian must
 * run first: it forms the pool and empties Fe2 and Mg, which later steps do not read again.
 */
#include "engine/FerromagnesianAllocation.h"

#include "engine/CheckedMath.h"
#include "engine/NormState.h"

namespace vesk {

void PoolFerromagnesian(NormState &s)
{
    auto &c = s.CationWork;
    s.FeMgPool = c.Fe2 + c.Mg;
    if (s.FeMgPool > 0) {
        // Example: Fe2 30 and Mg 10 give a pool of 40, XMg 0.25 and XFe 0.75.
        s.XMg = Divide(c.Mg, s.FeMgPool);
        s.XFe = 1 - s.XMg;
    } else {
        s.XMg = 0;
        s.XFe = 0;
    }
    c.Fe2 = 0;
    c.Mg = 0;
}

void AllocWollastoniteHypersthene(NormState &s)
{
    auto &c = s.CationWork;
    // Example: Ca 5 and a pool of 10 give WO 10 and HY 20, and take 15 from Si.
    s.WO = 2 * c.Ca;
    s.HY = 2 * s.FeMgPool;
    c.Si -= c.Ca + s.FeMgPool;
    c.Ca = 0;
}

void AllocDiopside(NormState &s)
{
    // Example: WO 10 and HY 20 give DI 20, leaving HY 10 and WO 0.
    if (s.WO > s.HY) {
        s.DI = 2 * s.HY;
        s.WO -= s.HY;
        s.HY = 0;
    } else {
        s.DI = 2 * s.WO;
        s.HY -= s.WO;
        s.WO = 0;
    }
}

void AllocBiotite(NormState &s)
{
    // Example: OR 10 and a pool of 8 exceed 6, so BI is 16, the pool keeps 2 and OR becomes 0.
    if (s.FeMgPool > 0.6 * s.OR) {
        s.BI = 1.6 * s.OR;
        s.FeMgPool -= 0.6 * s.OR;
        s.OR = 0;
    } else {
        s.BI = 2.666667 * s.FeMgPool;
        s.OR -= 1.666667 * s.FeMgPool;
        s.FeMgPool = 0;
    }
}

void AllocActinolite(NormState &s)
{
    auto &c = s.CationWork;
    if (s.FeMgPool >= 2.5 * c.Ca) {
        // Ca limits; the rest of the pool becomes hypersthene.
        s.HOACT = 7.5 * c.Ca;
        s.FeMgPool -= 2.5 * c.Ca;
        c.Si -= 4 * c.Ca;
        c.Ca = 0;
        s.HY = 2 * s.FeMgPool;
        c.Si -= s.FeMgPool;
        s.FeMgPool = 0;
    } else {
        // The pool limits; the rest of Ca becomes wollastonite.
        s.HOACT = 3 * s.FeMgPool;
        c.Ca -= 0.4 * s.FeMgPool;
        c.Si -= 1.6 * s.FeMgPool;
        s.FeMgPool = 0;
        s.WO = 2 * c.Ca;
        c.Si -= c.Ca;
        c.Ca = 0;
    }
}

void SumHornblende(NormState &s)
{
    s.HO = s.HOACT + s.HOED + s.HORI;
}

} // namespace vesk
