/*
 * Holds three fixed lists of column names: the analysis fields, the cation fields and the result
 * fields. Other code relies on the position of each name. TdmVsk binds its Field members in this
 * order, and WriteSamplesFile reads spreadsheet column i + 2 into analysis()[i]. Each list is a
 * function-local static, so it is built once, on the first call. The language makes that first
 * build happen only once even if threads race, and the returned reference stays valid for the rest
 * of the program.
 */
#include "tables/TableFieldNames.h"

namespace vesk::TableFieldNames {

namespace {

// Keeps the lists as plain ASCII literals. Each one becomes a QString through QLatin1String, with
// its order kept.
QStringList toList(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    return list;
}

} // namespace

const QStringList &analysis()
{
    // Index 0 (SIO2) comes from spreadsheet column B and index 22 (CO2) from column X. Reordering
    // these names shifts every imported value into a different field.
    static const QStringList names = toList({
        "SIO2", "TIO2", "ZRO2", "AL2O3", "CR2O3", "FE2O3", "FEO", "MNO",
        "NIO", "MGO", "CAO", "SRO", "BAO", "NA2O", "K2O", "P2O5",
        "LOI", "H2OM", "SO3", "S", "CL", "F", "CO2",
    });
    return names;
}

const QStringList &cations()
{
    // There are 21 names. Both S and SO are present, and S also appears in analysis(), so a name
    // alone does not tell which table it belongs to.
    static const QStringList names = toList({
        "SI", "TI", "ZR", "AL", "CR", "FE3", "FE2", "MN",
        "NI", "MG", "CA", "SR", "BA", "NA", "K", "P",
        "S", "SO", "CL", "F", "C",
    });
    return names;
}

const QStringList &results()
{
    // There are 24 rows of six names plus three, which makes 147. TOTAL is part of this list, so
    // the results layout needs no separate TOTAL column, unlike the analysis and cation layouts.
    static const QStringList names = toList({
        "QZ", "CO", "Z", "OR", "PL", "PLAB",
        "PLAN", "LC", "NE", "KP", "HL", "TH",
        "AC", "NS", "KS", "WO", "DI", "DIWO",
        "DIEN", "DIFS", "HY", "HYEN", "HYFS", "OL",
        "OLFO", "OLFA", "CS", "MT", "CM", "IL",
        "HM", "SP", "PF", "RU", "AP", "FL",
        "PY", "CC", "BI", "HO", "HOACT", "HOED",
        "HORI", "SPNL", "SALIC", "FEMIC", "TOTAL", "ANPL",
        "FAOL", "ENHY", "WQZ", "WCO", "WZ", "WOR",
        "WPL", "WPLAB", "WPLAN", "WLC", "WNE", "WKP",
        "WHL", "WTH", "WAC", "WNS", "WKS", "WWO",
        "WDI", "WDIWO", "WDIEN", "WDIFS", "WHY", "WHYEN",
        "WHYFS", "WOL", "WOLFO", "WOLFA", "WCS", "WMT",
        "WCM", "WIL", "WHM", "WSP", "WPF", "WRU",
        "WAP", "WFL", "WPY", "WCC", "WBI", "WHO",
        "WHOACT", "WHOED", "WHORI", "WSPNL", "WANPL", "WFAOL",
        "WENHY", "WSALIC", "WFEMIC", "WTOTAL", "QZABORTQZ", "QZABORTAB",
        "QZABORTOR", "QZABORWTQZ", "QZABORWTAB", "QZABORWTOR", "QZNEKPTQZ", "QZNEKPTNE",
        "QZNEKPTKP", "QZNEKPWTQZ", "QZNEKPWTNE", "QZNEKPWTKP", "ORABANTAN", "ORABANTOR",
        "ORABANTAB", "ORABANWTAN", "ORABANWTAB", "ORABANWTOR", "WAFMA", "WAFMF",
        "WAFMM", "AFMA", "AFMF", "AFMM", "WAGPAITIC", "AGPAITIC",
        "WFEMGRAT", "FEMGRAT", "WALKRAT", "ALKRAT", "OXIDRAT", "WOXIDRAT",
        "WRIGHTSALK", "TOTALALK", "DIFFIND", "WDIFFIND", "WATSONM", "R1",
        "R2", "CHEMINDALT", "ROSKOR_D1", "ROSKOR_D2", "ROSKOR_D3", "ROSKOR_D4",
        "PERALUMIND", "DEBLEFOR_A", "DEBLEFOR_B",
    });
    return names;
}

} // namespace vesk::TableFieldNames
