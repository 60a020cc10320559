/*
 * Copies the current sample of cdsNormChem into OxideWt and sums it. The analysisValues table
 * pairs each dataset field with its OxideWeights member. AnalysisPlaces resolves the fields once
 * in that order, and ReadAnalysisValues reads the current record into an array in the same order,
 * so index i links a field to its member. ReadAnalysis then stores the computed total on that
 * record.
 */
#include "engine/SampleRecords.h"

#include "engine/CheckedMath.h"
#include "engine/NormState.h"
#include "tables/TdmVsk.h"

#include <array>
#include <vector>

namespace vesk {

namespace {

// A dataset field and the OxideWeights member it fills, both held as pointers to members.
struct AnalysisValue
{
    Field TdmVsk::*field;
    double OxideWeights::*value;
};

// The 23 analysis fields of cdsNormChem in table order.
constexpr std::array<AnalysisValue, 23> analysisValues{{
    {&TdmVsk::cdsNormChemSIO2, &OxideWeights::SIO2},
    {&TdmVsk::cdsNormChemTIO2, &OxideWeights::TIO2},
    {&TdmVsk::cdsNormChemZRO2, &OxideWeights::ZRO2},
    {&TdmVsk::cdsNormChemAL2O3, &OxideWeights::AL2O3},
    {&TdmVsk::cdsNormChemCR2O3, &OxideWeights::CR2O3},
    {&TdmVsk::cdsNormChemFE2O3, &OxideWeights::FE2O3},
    {&TdmVsk::cdsNormChemFEO, &OxideWeights::FEO},
    {&TdmVsk::cdsNormChemMNO, &OxideWeights::MNO},
    {&TdmVsk::cdsNormChemNIO, &OxideWeights::NIO},
    {&TdmVsk::cdsNormChemMGO, &OxideWeights::MGO},
    {&TdmVsk::cdsNormChemCAO, &OxideWeights::CAO},
    {&TdmVsk::cdsNormChemSRO, &OxideWeights::SRO},
    {&TdmVsk::cdsNormChemBAO, &OxideWeights::BAO},
    {&TdmVsk::cdsNormChemNA2O, &OxideWeights::NA2O},
    {&TdmVsk::cdsNormChemK2O, &OxideWeights::K2O},
    {&TdmVsk::cdsNormChemP2O5, &OxideWeights::P2O5},
    {&TdmVsk::cdsNormChemLOI, &OxideWeights::LOI},
    {&TdmVsk::cdsNormChemH2OM, &OxideWeights::H2OM},
    {&TdmVsk::cdsNormChemSO3, &OxideWeights::SO3},
    {&TdmVsk::cdsNormChemS, &OxideWeights::S},
    {&TdmVsk::cdsNormChemCL, &OxideWeights::CL},
    {&TdmVsk::cdsNormChemF, &OxideWeights::F},
    {&TdmVsk::cdsNormChemCO2, &OxideWeights::CO2},
}};

} // namespace

void SetRatioPresets(NormState &s)
{
    s.WAFMA = 1.0;
    s.WAFMM = 1.0;
    s.AFMA = 1.0;
    s.AFMF = 1.0;
    s.AFMM = 1.0;
    s.WAGPAITIC = 1.0;
    s.AGPAITIC = 1.0;
    s.WFEMGRAT = 1.0;
    s.FEMGRAT = 1.0;
    s.WALKRAT = 1.0;
    s.ALKRAT = 1.0;
    s.WOXIDRAT = 1.0;
    s.OXIDRAT = 1.0;
}

void SumOxideTotal(NormState &s)
{
    OxideWeights &w = s.OxideWt;
    // The sum runs in two statements, 14 terms and then 9, which fixes the floating-point addition
    // order.
    w.TOTAL = w.SIO2 + w.TIO2 + w.AL2O3 + w.FE2O3 + w.FEO + w.MNO + w.MGO + w.CAO + w.NA2O
        + w.K2O + w.P2O5 + w.LOI + w.H2OM + w.CO2;
    w.TOTAL = w.TOTAL + w.CR2O3 + w.SRO + w.BAO + w.CL + w.F + w.NIO + w.ZRO2 + w.S + w.SO3;
}

NumberPlaces AnalysisPlaces(TdmVsk &dm)
{
    std::vector<Field> fields;
    // Fields are copied in table order, and their positions become the indices of
    // ReadAnalysisValues' array.
    fields.reserve(analysisValues.size());
    for (const AnalysisValue &a : analysisValues)
        fields.push_back(dm.*a.field);
    return NumberPlaces(dm.cdsNormChem, std::move(fields));
}

void ReadAnalysisValues(NormState &s, const NumberPlaces &analysisPlaces)
{
    // Presets come first, so a previous sample's ratios never carry over into this one.
    SetRatioPresets(s);
    // Zero-initialised and sized to the table, so readCurrent has one slot per field.
    std::array<double, analysisValues.size()> values{};
    analysisPlaces.readCurrent(values.data());
    for (std::size_t i = 0; i < analysisValues.size(); ++i)
        s.OxideWt.*analysisValues[i].value = values[i];
    // The total is summed only after every member is set.
    SumOxideTotal(s);
    CheckFloatingPoint();
}

void ReadAnalysis(NormState &s, TdmVsk &dm, const NumberPlaces &analysisPlaces)
{
    ReadAnalysisValues(s, analysisPlaces);
    // The edit, setDouble, post order writes the total to the current record, the one just read.
    dm.cdsNormChem.edit();
    dm.cdsNormChemTOTAL.setDouble(s.OxideWt.TOTAL);
    dm.cdsNormChem.post();
}

} // namespace vesk
