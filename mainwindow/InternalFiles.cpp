/*
 * Names, checks, loads and saves the samples file and the column definitions file of the
 * internal-files folder. CheckInternalFiles sets each table's file name, and LoadInternalFiles
 * later reads that name back, so the check must run first. LoadInternalFiles records in a
 * LoadedInternalFiles which files came in, and SaveInternalFiles writes back only those.
 */
#include "mainwindow/InternalFiles.h"

#include "mainwindow/PendingEdit.h"
#include "platform/dialogs/Dialogs.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QFileInfo>

namespace vesk {

namespace {

const QString samplesFile = QStringLiteral("NormChem.xml");
const QString definitionsFile = QStringLiteral("NormsFac.xml");

bool CheckInternalFile(Dataset &table, const QString &path, QWidget *parent)
{
    // The name is set even when the file is missing, so a later load reads from this path.
    table.setFileName(path);
    if (QFileInfo::exists(path))
        return true;
    dialogs().warning(parent, QStringLiteral("Required internal file not found - ") + path);
    return false;
}

} // namespace

QString InternalFilePath(const VeskSettings &settings, const QString &fileName)
{
    return settings.InternalFilesPath + QLatin1Char('/') + fileName;
}

bool CheckInternalFiles(TdmVsk &dm, const VeskSettings &settings, QWidget *parent)
{
    // Both checks run before their results are combined, so a missing samples file does not skip
    // the definitions check or its warning.
    const bool samples =
        CheckInternalFile(dm.cdsNormChem, InternalFilePath(settings, samplesFile), parent);
    const bool definitions =
        CheckInternalFile(dm.cdsNormsFac, InternalFilePath(settings, definitionsFile), parent);
    return samples && definitions;
}

void LoadInternalFiles(TdmVsk &dm, LoadedInternalFiles &loaded)
{
    dm.cdsNormChem.loadFromFile(dm.cdsNormChem.fileName());
    loaded.samples = true;
    dm.cdsNormsFac.loadFromFile(dm.cdsNormsFac.fileName());
    loaded.definitions = true;
    // The cation and result tables have no file of their own; they are only opened here.
    for (Dataset *table : {&dm.cdsNormChem, &dm.cdsNormsCat, &dm.cdsNormsFac, &dm.cdsNormsMin})
        table->open();
}

void SaveInternalFiles(TdmVsk &dm, const VeskSettings &settings,
                       const LoadedInternalFiles &loaded)
{
    // Pending edits are posted before any save, so each file gets the value still being typed.
    if (loaded.definitions)
        PostPendingEdit(dm.cdsNormsFac);
    if (loaded.samples)
        PostPendingEdit(dm.cdsNormChem);
    // The save path is built from the settings again rather than read back from the table.
    if (loaded.definitions)
        dm.cdsNormsFac.saveToFile(InternalFilePath(settings, definitionsFile));
    if (loaded.samples)
        dm.cdsNormChem.saveToFile(InternalFilePath(settings, samplesFile));
}

} // namespace vesk
