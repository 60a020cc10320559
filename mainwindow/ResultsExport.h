#pragma once

class QWidget;

namespace vesk {

class TdmVsk;
struct VeskSettings;

// File > "&Export results": asks where to save, then fills the template
// "vsk_normresults.xlsx" of the template folder with the whole results table (registered as
// "cdsNormsMin") and writes it there. A cancelled dialog changes nothing; otherwise the export
// folder becomes the folder chosen. Errors of the template or the output are thrown as
// vesk::Error.
void ExportResults(TdmVsk &dm, VeskSettings &settings, QWidget *parent);

} // namespace vesk
