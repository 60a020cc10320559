#include "mainwindow/Calculation.h"

#include "engine/NormDrivers.h"
#include "engine/NormHost.h"
#include "engine/NormState.h"
#include "engine/ReportLabels.h"
#include "mainwindow/ControlsDisabled.h"
#include "tables/TdmVsk.h"

#include <QScopeGuard>

namespace vesk {

void RunCalculation(const CalculationOptions &options, NormState &s, TdmVsk &dm, NormHost &host)
{
    s.RecalcTo100 = options.recalculateTo100;
    SetReportHeaders(s);
    s.NormTypeCode = options.normTypeCode;
    {
        // The grids and pages follow the run only once it has ended: repainting them for
        // every sample would cost more than the norm itself.
        const ControlsDisabled quiet{&dm.cdsNormChem, &dm.cdsNormsCat, &dm.cdsNormsMin,
                                     &dm.cdsNormsMinLinked};
        // Nor do the result pages follow each sample: they show where the run ends. (The
        // cation table does follow: each sample's record is found through it.) A value typed
        // on them is stored first, as the run's first move would store it, so that nothing
        // is left to store when they follow again.
        dm.cdsNormsMinLinked.checkBrowseMode();
        dm.cdsNormsMinLinked.holdFollowing();
        const auto followAtTheEnd = qScopeGuard([&dm] { dm.cdsNormsMinLinked.releaseFollowing(); });
        if (s.NormTypeCode == '0')
            RunCipwNorm(s, dm, host);
        else
            RunMesoNorm(s, dm, host);
    }
    dm.cdsNormsMin.first();
    dm.cdsNormChem.first();
    host.setStatusText(QString());
}

} // namespace vesk
