/*
 * Describes the CIPW page for ReportPage and has it printed. Each Mineral names a ReportLabels
 * slot together with the weight-norm and cation-norm values that belong to it.
 */
#include "engine/PrintCipwReport.h"

#include "engine/NormState.h"
#include "engine/ReportPage.h"

namespace vesk {

void PrintCipwReport(const NormState &s, const QString &sampleNumber, LineSink &printer)
{
    // The slot numbers match the CIPW label table, so slot 81, " Cs ", goes with WCS and CS.
    const ReportPage::Mineral lowerMinerals[] = {
        {81, s.WCS, s.CS}, {82, s.WMT, s.MT},  {86, s.WCM, s.CM},  {87, s.WIL, s.IL},
        {91, s.WHM, s.HM}, {92, s.WSP, s.SP},  {95, s.WPF, s.PF},  {96, s.WRU, s.RU},
        {99, s.WAP, s.AP}, {100, s.WFL, s.FL}, {103, s.WPY, s.PY}, {104, s.WCC, s.CC},
    };
    const ReportPage::Layout layout{
        .title = u"CIPW-norm",
        .na2oMineral = {41, s.WAC, s.AC},
        .lowerMinerals = lowerMinerals,
        .salicLabel = 107,
        .femicLabel = 109,
        .totalLabel = 110,
        .wrightLabel = 108,
    };
    ReportPage(s, sampleNumber, layout).print(printer);
}

} // namespace vesk
