/*
 * Writes one sample's norm results into the current cdsNormsMin record by pairing dataset fields
 * with calculation variables through member pointers. NormRecordPlaces turns the table, plus the
 * PL and WPL fields, into a NumberPlaces once per run. WriteNormRecord reuses that NumberPlaces
 * for each record, answering every place index with a value taken from the state. Both functions
 * share one index order: 0 to 144 follow the table, 145 is PL and 146 is WPL. The field list and
 * the value lambda must therefore change together.
 */
#include "engine/NormRecord.h"

#include "engine/NormState.h"
#include "platform/dataset/PendingNumbers.h"
#include "tables/TdmVsk.h"

#include <array>
#include <vector>

namespace vesk {

namespace {

// One row of the table pairs a pointer to a TdmVsk member, the result field, with a pointer to a
// NormState member, the value written to it. Member pointers keep the table constexpr and let it
// apply to whichever dm and state a call is given. A row's position in the table is also its place
// index, so the declared size of 145 must equal the number of rows.
struct ResultValue
{
    Field TdmVsk::*field;
    double NormState::*value;
};

// Every result field that takes the calculation variable of its own name, in field order.
// PL and WPL are not variables of their own; they are formed when the record is written.
constexpr std::array<ResultValue, 145> sameNamedValues{{
    {&TdmVsk::cdsNormsMinQZ, &NormState::QZ},
    {&TdmVsk::cdsNormsMinCO, &NormState::CO},
    {&TdmVsk::cdsNormsMinZ, &NormState::Z},
    {&TdmVsk::cdsNormsMinOR, &NormState::OR},
    {&TdmVsk::cdsNormsMinPLAB, &NormState::PLAB},
    {&TdmVsk::cdsNormsMinPLAN, &NormState::PLAN},
    {&TdmVsk::cdsNormsMinLC, &NormState::LC},
    {&TdmVsk::cdsNormsMinNE, &NormState::NE},
    {&TdmVsk::cdsNormsMinKP, &NormState::KP},
    {&TdmVsk::cdsNormsMinHL, &NormState::HL},
    {&TdmVsk::cdsNormsMinTH, &NormState::TH},
    {&TdmVsk::cdsNormsMinAC, &NormState::AC},
    {&TdmVsk::cdsNormsMinNS, &NormState::NS},
    {&TdmVsk::cdsNormsMinKS, &NormState::KS},
    {&TdmVsk::cdsNormsMinWO, &NormState::WO},
    {&TdmVsk::cdsNormsMinDI, &NormState::DI},
    {&TdmVsk::cdsNormsMinDIWO, &NormState::DIWO},
    {&TdmVsk::cdsNormsMinDIEN, &NormState::DIEN},
    {&TdmVsk::cdsNormsMinDIFS, &NormState::DIFS},
    {&TdmVsk::cdsNormsMinHY, &NormState::HY},
    {&TdmVsk::cdsNormsMinHYEN, &NormState::HYEN},
    {&TdmVsk::cdsNormsMinHYFS, &NormState::HYFS},
    {&TdmVsk::cdsNormsMinOL, &NormState::OL},
    {&TdmVsk::cdsNormsMinOLFO, &NormState::OLFO},
    {&TdmVsk::cdsNormsMinOLFA, &NormState::OLFA},
    {&TdmVsk::cdsNormsMinCS, &NormState::CS},
    {&TdmVsk::cdsNormsMinMT, &NormState::MT},
    {&TdmVsk::cdsNormsMinCM, &NormState::CM},
    {&TdmVsk::cdsNormsMinIL, &NormState::IL},
    {&TdmVsk::cdsNormsMinHM, &NormState::HM},
    {&TdmVsk::cdsNormsMinSP, &NormState::SP},
    {&TdmVsk::cdsNormsMinPF, &NormState::PF},
    {&TdmVsk::cdsNormsMinRU, &NormState::RU},
    {&TdmVsk::cdsNormsMinAP, &NormState::AP},
    {&TdmVsk::cdsNormsMinFL, &NormState::FL},
    {&TdmVsk::cdsNormsMinPY, &NormState::PY},
    {&TdmVsk::cdsNormsMinCC, &NormState::CC},
    {&TdmVsk::cdsNormsMinBI, &NormState::BI},
    {&TdmVsk::cdsNormsMinHO, &NormState::HO},
    {&TdmVsk::cdsNormsMinHOACT, &NormState::HOACT},
    {&TdmVsk::cdsNormsMinHOED, &NormState::HOED},
    {&TdmVsk::cdsNormsMinHORI, &NormState::HORI},
    {&TdmVsk::cdsNormsMinSPNL, &NormState::SPNL},
    {&TdmVsk::cdsNormsMinSALIC, &NormState::SALIC},
    {&TdmVsk::cdsNormsMinFEMIC, &NormState::FEMIC},
    {&TdmVsk::cdsNormsMinTOTAL, &NormState::TOTAL},
    {&TdmVsk::cdsNormsMinANPL, &NormState::ANPL},
    {&TdmVsk::cdsNormsMinFAOL, &NormState::FAOL},
    {&TdmVsk::cdsNormsMinENHY, &NormState::ENHY},
    {&TdmVsk::cdsNormsMinWQZ, &NormState::WQZ},
    {&TdmVsk::cdsNormsMinWCO, &NormState::WCO},
    {&TdmVsk::cdsNormsMinWZ, &NormState::WZ},
    {&TdmVsk::cdsNormsMinWOR, &NormState::WOR},
    {&TdmVsk::cdsNormsMinWPLAB, &NormState::WPLAB},
    {&TdmVsk::cdsNormsMinWPLAN, &NormState::WPLAN},
    {&TdmVsk::cdsNormsMinWLC, &NormState::WLC},
    {&TdmVsk::cdsNormsMinWNE, &NormState::WNE},
    {&TdmVsk::cdsNormsMinWKP, &NormState::WKP},
    {&TdmVsk::cdsNormsMinWHL, &NormState::WHL},
    {&TdmVsk::cdsNormsMinWTH, &NormState::WTH},
    {&TdmVsk::cdsNormsMinWAC, &NormState::WAC},
    {&TdmVsk::cdsNormsMinWNS, &NormState::WNS},
    {&TdmVsk::cdsNormsMinWKS, &NormState::WKS},
    {&TdmVsk::cdsNormsMinWWO, &NormState::WWO},
    {&TdmVsk::cdsNormsMinWDI, &NormState::WDI},
    {&TdmVsk::cdsNormsMinWDIWO, &NormState::WDIWO},
    {&TdmVsk::cdsNormsMinWDIEN, &NormState::WDIEN},
    {&TdmVsk::cdsNormsMinWDIFS, &NormState::WDIFS},
    {&TdmVsk::cdsNormsMinWHY, &NormState::WHY},
    {&TdmVsk::cdsNormsMinWHYEN, &NormState::WHYEN},
    {&TdmVsk::cdsNormsMinWHYFS, &NormState::WHYFS},
    {&TdmVsk::cdsNormsMinWOL, &NormState::WOL},
    {&TdmVsk::cdsNormsMinWOLFO, &NormState::WOLFO},
    {&TdmVsk::cdsNormsMinWOLFA, &NormState::WOLFA},
    {&TdmVsk::cdsNormsMinWCS, &NormState::WCS},
    {&TdmVsk::cdsNormsMinWMT, &NormState::WMT},
    {&TdmVsk::cdsNormsMinWCM, &NormState::WCM},
    {&TdmVsk::cdsNormsMinWIL, &NormState::WIL},
    {&TdmVsk::cdsNormsMinWHM, &NormState::WHM},
    {&TdmVsk::cdsNormsMinWSP, &NormState::WSP},
    {&TdmVsk::cdsNormsMinWPF, &NormState::WPF},
    {&TdmVsk::cdsNormsMinWRU, &NormState::WRU},
    {&TdmVsk::cdsNormsMinWAP, &NormState::WAP},
    {&TdmVsk::cdsNormsMinWFL, &NormState::WFL},
    {&TdmVsk::cdsNormsMinWPY, &NormState::WPY},
    {&TdmVsk::cdsNormsMinWCC, &NormState::WCC},
    {&TdmVsk::cdsNormsMinWBI, &NormState::WBI},
    {&TdmVsk::cdsNormsMinWHO, &NormState::WHO},
    {&TdmVsk::cdsNormsMinWHOACT, &NormState::WHOACT},
    {&TdmVsk::cdsNormsMinWHOED, &NormState::WHOED},
    {&TdmVsk::cdsNormsMinWHORI, &NormState::WHORI},
    {&TdmVsk::cdsNormsMinWSPNL, &NormState::WSPNL},
    {&TdmVsk::cdsNormsMinWANPL, &NormState::WANPL},
    {&TdmVsk::cdsNormsMinWFAOL, &NormState::WFAOL},
    {&TdmVsk::cdsNormsMinWENHY, &NormState::WENHY},
    {&TdmVsk::cdsNormsMinWSALIC, &NormState::WSALIC},
    {&TdmVsk::cdsNormsMinWFEMIC, &NormState::WFEMIC},
    {&TdmVsk::cdsNormsMinWTOTAL, &NormState::WTOTAL},
    {&TdmVsk::cdsNormsMinQZABORTQZ, &NormState::QZABORTQZ},
    {&TdmVsk::cdsNormsMinQZABORTAB, &NormState::QZABORTAB},
    {&TdmVsk::cdsNormsMinQZABORTOR, &NormState::QZABORTOR},
    {&TdmVsk::cdsNormsMinQZABORWTQZ, &NormState::QZABORWTQZ},
    {&TdmVsk::cdsNormsMinQZABORWTAB, &NormState::QZABORWTAB},
    {&TdmVsk::cdsNormsMinQZABORWTOR, &NormState::QZABORWTOR},
    {&TdmVsk::cdsNormsMinQZNEKPTQZ, &NormState::QZNEKPTQZ},
    {&TdmVsk::cdsNormsMinQZNEKPTNE, &NormState::QZNEKPTNE},
    {&TdmVsk::cdsNormsMinQZNEKPTKP, &NormState::QZNEKPTKP},
    {&TdmVsk::cdsNormsMinQZNEKPWTQZ, &NormState::QZNEKPWTQZ},
    {&TdmVsk::cdsNormsMinQZNEKPWTNE, &NormState::QZNEKPWTNE},
    {&TdmVsk::cdsNormsMinQZNEKPWTKP, &NormState::QZNEKPWTKP},
    {&TdmVsk::cdsNormsMinORABANTAN, &NormState::ORABANTAN},
    {&TdmVsk::cdsNormsMinORABANTOR, &NormState::ORABANTOR},
    {&TdmVsk::cdsNormsMinORABANTAB, &NormState::ORABANTAB},
    {&TdmVsk::cdsNormsMinORABANWTAN, &NormState::ORABANWTAN},
    {&TdmVsk::cdsNormsMinORABANWTAB, &NormState::ORABANWTAB},
    {&TdmVsk::cdsNormsMinORABANWTOR, &NormState::ORABANWTOR},
    {&TdmVsk::cdsNormsMinWAFMA, &NormState::WAFMA},
    {&TdmVsk::cdsNormsMinWAFMF, &NormState::WAFMF},
    {&TdmVsk::cdsNormsMinWAFMM, &NormState::WAFMM},
    {&TdmVsk::cdsNormsMinAFMA, &NormState::AFMA},
    {&TdmVsk::cdsNormsMinAFMF, &NormState::AFMF},
    {&TdmVsk::cdsNormsMinAFMM, &NormState::AFMM},
    {&TdmVsk::cdsNormsMinWAGPAITIC, &NormState::WAGPAITIC},
    {&TdmVsk::cdsNormsMinAGPAITIC, &NormState::AGPAITIC},
    {&TdmVsk::cdsNormsMinWFEMGRAT, &NormState::WFEMGRAT},
    {&TdmVsk::cdsNormsMinFEMGRAT, &NormState::FEMGRAT},
    {&TdmVsk::cdsNormsMinWALKRAT, &NormState::WALKRAT},
    {&TdmVsk::cdsNormsMinALKRAT, &NormState::ALKRAT},
    {&TdmVsk::cdsNormsMinOXIDRAT, &NormState::OXIDRAT},
    {&TdmVsk::cdsNormsMinWOXIDRAT, &NormState::WOXIDRAT},
    {&TdmVsk::cdsNormsMinWRIGHTSALK, &NormState::WRIGHTSALK},
    {&TdmVsk::cdsNormsMinTOTALALK, &NormState::TOTALALK},
    {&TdmVsk::cdsNormsMinDIFFIND, &NormState::DIFFIND},
    {&TdmVsk::cdsNormsMinWDIFFIND, &NormState::WDIFFIND},
    {&TdmVsk::cdsNormsMinWATSONM, &NormState::WATSONM},
    {&TdmVsk::cdsNormsMinR1, &NormState::R1},
    {&TdmVsk::cdsNormsMinR2, &NormState::R2},
    {&TdmVsk::cdsNormsMinCHEMINDALT, &NormState::CHEMINDALT},
    {&TdmVsk::cdsNormsMinROSKOR_D1, &NormState::ROSKOR_D1},
    {&TdmVsk::cdsNormsMinROSKOR_D2, &NormState::ROSKOR_D2},
    {&TdmVsk::cdsNormsMinROSKOR_D3, &NormState::ROSKOR_D3},
    {&TdmVsk::cdsNormsMinROSKOR_D4, &NormState::ROSKOR_D4},
    {&TdmVsk::cdsNormsMinPERALUMIND, &NormState::PERALUMIND},
    {&TdmVsk::cdsNormsMinDEBLEFOR_A, &NormState::DEBLEFOR_A},
    {&TdmVsk::cdsNormsMinDEBLEFOR_B, &NormState::DEBLEFOR_B},
}};

} // namespace

// Lists the fields in table order and then PL and WPL, so position i of the NumberPlaces is the
// field whose value WriteNormRecord returns for index i. The fields are read from this dm, so the
// result goes with the dataset it was built from.
NumberPlaces NormRecordPlaces(TdmVsk &dm)
{
    std::vector<Field> fields;
    // Room for the 145 table fields plus the two sums, 147 entries in all, so the vector does not
    // grow while it is filled.
    fields.reserve(sameNamedValues.size() + 2);
    for (const ResultValue &r : sameNamedValues)
        fields.push_back(dm.*r.field);
    // PL and WPL come last, at indices 145 and 146, because they have no state variable of their
    // own; WriteNormRecord answers those two indices from sums it forms itself.
    fields.push_back(dm.cdsNormsMinPL);
    fields.push_back(dm.cdsNormsMinWPL);
    // The field list is moved into the places, which are tied to this dm's cdsNormsMin.
    return NumberPlaces(dm.cdsNormsMin, std::move(fields));
}

// places must come from NormRecordPlaces for the same dm. Each index is read only by its position,
// so places built in another order would put values into the wrong fields. The state is only read.
void WriteNormRecord(const NormState &s, TdmVsk &dm, const NumberPlaces &places)
{
    // Both sums are formed once per record rather than for each index; the state's own PL and WPL
    // members are not read. For example, PLAB 20.5 and PLAN 10.25 give PL 30.75.
    const double pl = s.PLAB + s.PLAN;
    const double wpl = s.WPLAB + s.WPLAN;
    // The lambda maps a place index to the value for that field. It captures the state and the two
    // sums by reference, and all of them outlive the call.
    const PendingNumbers record(dm.cdsNormsMin);
    record.setEach(places, [&](std::size_t i) {
        // Table indices read the named member of the state: index 0 gives s.QZ, index 48 gives
        // s.ENHY and index 144 gives s.DEBLEFOR_B.
        if (i < sameNamedValues.size()) [[likely]]
            return s.*sameNamedValues[i].value;
        // Index 145 takes PL and every higher index takes WPL. With places from NormRecordPlaces
        // the highest index is 146, so only WPL's field gets the second sum.
        return i == sameNamedValues.size() ? pl : wpl;
    });
}

} // namespace vesk
