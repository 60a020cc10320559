/*
 * Describes the Mesonorm page for ReportPage in the same form as the CIPW page. Biotite takes slot
 * 41, which holds acmite on the CIPW page, and hornblende with its parts leads the lower minerals.
 */
#include "engine/PrintMesoReport.h"

#include "engine/NormState.h"
#include "engine/ReportPage.h"

namespace vesk {

void PrintMesoReport(const NormState &s, const QString &sampleNumber, LineSink &printer)
{
    const ReportPage::Mineral lowerMinerals[] = {
        {81, s.WHO, s.HO},     {82, s.WHORI, s.HORI}, {86, s.WHOACT, s.HOACT},
        {87, s.WHOED, s.HOED}, {91, s.WSPNL, s.SPNL}, {92, s.WCS, s.CS},
        {95, s.WMT, s.MT},     {96, s.WCM, s.CM},     {99, s.WHM, s.HM},
        {100, s.WSP, s.SP},    {103, s.WRU, s.RU},    {104, s.WAP, s.AP},
        {107, s.WFL, s.FL},    {108, s.WPY, s.PY},    {110, s.WCC, s.CC},
    };
    // Salic, femic and total sit at slots 111 to 113 because the Mesonorm minerals fill the slots
    // up to 110; both Mesonorm variants share this page.
    const ReportPage::Layout layout{
        .title = u"Meso-norm",
        .na2oMineral = {41, s.WBI, s.BI},
        .lowerMinerals = lowerMinerals,
        .salicLabel = 111,
        .femicLabel = 112,
        .totalLabel = 113,
        .wrightLabel = 109,
    };
    ReportPage(s, sampleNumber, layout).print(printer);
}

} // namespace vesk
