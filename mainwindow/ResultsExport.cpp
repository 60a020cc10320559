/*
 * Exports the results table through a spreadsheet template. It asks for an output path, remembers
 * that path's folder, posts any pending edit, then runs the template engine over cdsNormsMin and
 * writes the output file.
 */
#include "mainwindow/ResultsExport.h"

#include "mainwindow/PendingEdit.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/report/DatasetReportSource.h"
#include "platform/report/TemplateReport.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <QFileInfo>

namespace vesk {

void ExportResults(TdmVsk &dm, VeskSettings &settings, QWidget *parent)
{
    // Joined as they stand: the template folder is expected to end in "/".
    const QString templatePath = settings.TemplatePath + QStringLiteral("vsk_normresults.xlsx");

    Dialogs::FileRequest request;
    request.caption = QStringLiteral("Export results");
    request.folder = settings.ExportPath;
    request.fileName = QStringLiteral("VESK_results_minerals");
    request.filter = QStringLiteral("Excel 2010-2016 (*.XLSX *.xlsx)");
    request.defaultSuffix = QStringLiteral("XLSX");
    const QString outputPath = dialogs().saveFileName(parent, request);
    // An empty path means the dialog was cancelled, and a path refused by refusePathWithLineBreak
    // also ends the export; in both cases the settings stay untouched.
    if (outputPath.isEmpty() || refusePathWithLineBreak(parent, outputPath))
        return;
    // The folder is stored with a trailing "/", the form in which the template folder is joined
    // above.
    settings.ExportPath = QFileInfo(outputPath).absolutePath() + QLatin1Char('/');

    // A value still being typed into a result belongs in the export.
    PostPendingEdit(dm.cdsNormsMinLinked);
    PostPendingEdit(dm.cdsNormsMin);
    report::TemplateReport engine(true);
    const report::DatasetReportSource results(dm.cdsNormsMin);
    // The template refers to the table by this name.
    engine.addTable(QStringLiteral("cdsNormsMin"), results);
    engine.run(templatePath, outputPath);
}

} // namespace vesk
