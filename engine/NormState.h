#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

// The analysis of the current sample in wt %, members named as the sample fields.
struct OxideWeights
{
    double SIO2 = 0;
    double TIO2 = 0;
    double ZRO2 = 0;
    double AL2O3 = 0;
    double CR2O3 = 0;
    double FE2O3 = 0;
    double FEO = 0;
    double MNO = 0;
    double NIO = 0;
    double MGO = 0;
    double CAO = 0;
    double SRO = 0;
    double BAO = 0;
    double NA2O = 0;
    double K2O = 0;
    double P2O5 = 0;
    double LOI = 0;
    double H2OM = 0;
    double SO3 = 0;
    double S = 0;
    double CL = 0;
    double F = 0;
    double CO2 = 0;
    double TOTAL = 0; // the oxide total, all 23 values
};

// One value per cation: first the proportions (gram-atoms per 100 g), then cation per cent.
// S6 is the sulfate sulfur from SO3, S the sulfide sulfur.
struct CationValues
{
    double Si = 0;
    double Ti = 0;
    double Zr = 0;
    double Al = 0;
    double Cr = 0;
    double Fe3 = 0;
    double Fe2 = 0;
    double Mn = 0;
    double Ni = 0;
    double Mg = 0;
    double Ca = 0;
    double Sr = 0;
    double Ba = 0;
    double Na = 0;
    double K = 0;
    double P = 0;
    double S6 = 0;
    double S = 0;
    double Cl = 0;
    double F = 0;
    double C = 0;
};

// 1000 times the unnormalised cation proportion (millications per 100 g).
struct MilliCationValues
{
    double Ti = 0;
    double Al = 0;
    double Fe3 = 0;
    double Fe2 = 0;
    double Mg = 0;
    double Ca = 0;
    double Na = 0;
    double K = 0;
};

// Every variable of one sample's calculation, under the names that the result fields and the
// printed page use. Everything starts at zero; the steps keep values from one sample to the
// next unless they set them again (ClearNormMinerals clears the mineral amounts per sample).
struct NormState
{
    static constexpr int ReportLabelCount = 118;
    static constexpr int SampleLabelCapacity = 60;
    static constexpr int ReportHeaderCapacity = 120;
    static constexpr int ReportLabelCapacity = 27;

    // Run controls and report texts.
    bool RecalcTo100 = false;
    char NormTypeCode = '\0'; // '0' CIPW, '1' Mesonorm bi + px, '2' Mesonorm bi + hb
    std::int32_t ItemCounter = 0;
    QString SampleLabel;
    QString ReportHeader1;
    QString ReportHeader2;
    QString ReportHeader3;
    std::array<QString, ReportLabelCount> ReportLabels;

    // The analysis.
    OxideWeights OxideWt;
    double AnhydrousTotal = 0;

    // Cation values.
    CationValues CationWork; // consumed by the allocation steps; what remains is the residue
    CationValues CationPct;  // cation per cent before merging and allocation
    MilliCationValues MilliCations;
    double CationSum = 0;
    double CationTotal = 0;
    double R1 = 0;
    double R2 = 0;

    // Bookkeeping of the allocation.
    double CaCorrection = 0;
    double FeMgPool = 0;
    double XMg = 0;
    double XFe = 0;

    // Cation norm (cation per cent).
    double QZ = 0;
    double CO = 0;
    double Z = 0;
    double OR = 0;
    double PL = 0;
    double PLAB = 0;
    double PLAN = 0;
    double LC = 0;
    double NE = 0;
    double KP = 0;
    double HL = 0;
    double TH = 0;
    double AC = 0;
    double NS = 0;
    double KS = 0;
    double WO = 0;
    double DI = 0;
    double DIWO = 0;
    double DIEN = 0;
    double DIFS = 0;
    double HY = 0;
    double HYEN = 0;
    double HYFS = 0;
    double OL = 0;
    double OLFO = 0;
    double OLFA = 0;
    double CS = 0;
    double MT = 0;
    double CM = 0;
    double IL = 0;
    double HM = 0;
    double SP = 0;
    double PF = 0;
    double RU = 0;
    double AP = 0;
    double FL = 0;
    double PY = 0;
    double CC = 0;
    double BI = 0;
    double HO = 0;
    double HOACT = 0;
    double HOED = 0;
    double HORI = 0;
    double SPNL = 0;
    double SALIC = 0;
    double FEMIC = 0;
    double TOTAL = 0; // the cation-norm total, not the oxide total
    double ANPL = 0;
    double FAOL = 0;
    double ENHY = 0;

    // Weight norm (wt %).
    double WQZ = 0;
    double WCO = 0;
    double WZ = 0;
    double WOR = 0;
    double WPL = 0;
    double WPLAB = 0;
    double WPLAN = 0;
    double WLC = 0;
    double WNE = 0;
    double WKP = 0;
    double WHL = 0;
    double WTH = 0;
    double WAC = 0;
    double WNS = 0;
    double WKS = 0;
    double WWO = 0;
    double WDI = 0;
    double WDIWO = 0;
    double WDIEN = 0;
    double WDIFS = 0;
    double WHY = 0;
    double WHYEN = 0;
    double WHYFS = 0;
    double WOL = 0;
    double WOLFO = 0;
    double WOLFA = 0;
    double WCS = 0;
    double WMT = 0;
    double WCM = 0;
    double WIL = 0;
    double WHM = 0;
    double WSP = 0;
    double WPF = 0;
    double WRU = 0;
    double WAP = 0;
    double WFL = 0;
    double WPY = 0;
    double WCC = 0;
    double WBI = 0;
    double WHO = 0;
    double WHOACT = 0;
    double WHOED = 0;
    double WHORI = 0;
    double WSPNL = 0;
    double WANPL = 0;
    double WFAOL = 0;
    double WENHY = 0;
    double WSALIC = 0;
    double WFEMIC = 0;
    double WTOTAL = 0;

    // Ternary coordinates (per cent): T the cation norm, WT the weight norm.
    double QZABORTQZ = 0;
    double QZABORTAB = 0;
    double QZABORTOR = 0;
    double QZABORWTQZ = 0;
    double QZABORWTAB = 0;
    double QZABORWTOR = 0;
    double QZNEKPTQZ = 0;
    double QZNEKPTNE = 0;
    double QZNEKPTKP = 0;
    double QZNEKPWTQZ = 0;
    double QZNEKPWTNE = 0;
    double QZNEKPWTKP = 0;
    double ORABANTAN = 0;
    double ORABANTOR = 0;
    double ORABANTAB = 0;
    double ORABANWTAN = 0;
    double ORABANWTAB = 0;
    double ORABANWTOR = 0;

    // A-F-M values.
    double WAFMA = 0;
    double WAFMF = 0;
    double WAFMM = 0;
    double AFMA = 0;
    double AFMF = 0;
    double AFMM = 0;

    // Ratios and indices.
    double WAGPAITIC = 0;
    double AGPAITIC = 0;
    double WFEMGRAT = 0;
    double FEMGRAT = 0;
    double WALKRAT = 0;
    double ALKRAT = 0;
    double OXIDRAT = 0;
    double WOXIDRAT = 0;
    double WRIGHTSALK = 0;
    double TOTALALK = 0;
    double DIFFIND = 0;
    double WDIFFIND = 0;
    double WATSONM = 0;
    double CHEMINDALT = 0;
    double ROSKOR_D1 = 0;
    double ROSKOR_D2 = 0;
    double ROSKOR_D3 = 0;
    double ROSKOR_D4 = 0;
    double PERALUMIND = 0;
    double DEBLEFOR_A = 0;
    double DEBLEFOR_B = 0;
};

} // namespace vesk
