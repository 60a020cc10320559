#include "engine/SampleRecords.h"

#include "engine/CheckedMath.h"
#include "engine/NormState.h"
#include "tables/TdmVsk.h"

#include <array>

namespace vesk {

namespace {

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
    w.TOTAL = w.SIO2 + w.TIO2 + w.AL2O3 + w.FE2O3 + w.FEO + w.MNO + w.MGO + w.CAO + w.NA2O
        + w.K2O + w.P2O5 + w.LOI + w.H2OM + w.CO2;
    w.TOTAL = w.TOTAL + w.CR2O3 + w.SRO + w.BAO + w.CL + w.F + w.NIO + w.ZRO2 + w.S + w.SO3;
}

void ReadAnalysis(NormState &s, TdmVsk &dm)
{
    SetRatioPresets(s);
    for (const AnalysisValue &a : analysisValues)
        s.OxideWt.*a.value = (dm.*a.field).toDouble();
    SumOxideTotal(s);
    CheckFloatingPoint();

    dm.cdsNormChem.edit();
    dm.cdsNormChemTOTAL.setDouble(s.OxideWt.TOTAL);
    dm.cdsNormChem.post();
}

} // namespace vesk
