#include "mainwindow/TableEmptying.h"

#include "mainwindow/ControlsDisabled.h"
#include "tables/TdmVsk.h"

#include <QScopeGuard>

namespace vesk {

void EmptyTable(Dataset &table)
{
    if (table.isEmpty())
        return;
    const ControlsDisabled quiet{&table};
    // The tables that follow this one see it only once it is empty (or the loop failed):
    // nothing reads them in between, and following each deleted record would cost more
    // than deleting it.
    table.holdDetails();
    const auto follow = qScopeGuard([&table] { table.releaseDetails(); });
    table.last();
    // The table reports its start once its last record is gone.
    do {
        table.deleteRecord();
        table.next();
    } while (!table.bof());
}

void EmptySamples(TdmVsk &dm)
{
    // The cation and per-sample result views follow every deleted sample; they show the
    // outcome once, not each step of it.
    const ControlsDisabled quiet{&dm.cdsNormsCat, &dm.cdsNormsMinLinked};
    EmptyTable(dm.cdsNormChem);
    // The cation table keeps no change log and its views are muted, so the order in which
    // its records go leaves no trace: it is emptied in the order of adding, which needs no
    // sorting of every sample number, and ordered by number again once it is empty.
    dm.cdsNormsCat.setIndexFieldNames(QString());
    dm.cdsNormsCat.setMasterSource(nullptr);
    dm.cdsNormsCat.setMasterFields(QString());
    EmptyTable(dm.cdsNormsCat);
    dm.cdsNormsCat.setIndexFieldNames(QStringLiteral("SAMPLENUM"));
    dm.cdsNormsCat.setMasterSource(&dm.dsNormChem);
    dm.cdsNormsCat.setMasterFields(QStringLiteral("SAMPLENUM"));
}

void EmptyResults(TdmVsk &dm)
{
    // The result pages show the current sample's results through a second cursor over the
    // same records; they show the outcome once.
    const ControlsDisabled quiet{&dm.cdsNormsMinLinked};
    EmptyTable(dm.cdsNormsMin);
}

} // namespace vesk
