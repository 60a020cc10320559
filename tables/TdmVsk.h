#pragma once

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Field.h"
#include "tables/ImageCollection.h"

#include <QObject>
#include <QString>

namespace vesk {

// The data module: the single store of the tables that the engine, the windows and the
// imports share, with their field objects and data sources. One instance lives from start-up
// to exit; everything else takes it by reference.
//
//   cdsNormChem        the samples (NormChem.xml); closed until loaded or opened
//   cdsNormsCat        cation percentages, one record per sample number; a detail of
//                      cdsNormChem on SAMPLENUM, in SAMPLENUM order
//   cdsNormsMin        the results, in the order of appending (150 columns: GROUPNAME,
//                      second, has no field object and stays null)
//   cdsNormsMinLinked  the current sample's results: a second cursor over cdsNormsMin once
//                      buildLinkedResultsView() has run; closed until then
//   cdsNormsFac        the column definitions (NormsFac.xml), in POS order
//
// cdsNormsFac, cdsNormsCat and cdsNormsMin are open, empty, from creation. Number fields show
// with "##0.00", FACTOR with "###0.0000000"; POS and COLUMNNO unformatted.
class TdmVsk : public QObject
{
    Q_OBJECT

public:
    explicit TdmVsk(QObject *parent = nullptr);
    ~TdmVsk() override;

    // Makes cdsNormsMinLinked the per-sample view of the results: a second cursor over
    // cdsNormsMin with the indexes "NORMTYPE" and "SAMPLENUM", ordered by SAMPLENUM and linked
    // to dsNormChem on SAMPLENUM, then open. May run again (after a reload of the samples).
    void buildLinkedResultsView();

    DataSource dsNormChem;
    DataSource dsNormsMin;
    DataSource dsNormsFac;
    DataSource dsNormsMinLinked;
    DataSource dsNormsCat;

    Dataset cdsNormsFac;
    Dataset cdsNormsCat;
    Dataset cdsNormsMin;
    Dataset cdsNormChem;
    Dataset cdsNormsMinLinked;

    // cdsNormsFac
    Field cdsNormsFacPOS, cdsNormsFacREQUIRED, cdsNormsFacENTERED, cdsNormsFacFACTOR, cdsNormsFacCOLUMN, cdsNormsFacCOLUMNNO;

    // cdsNormsCat
    Field cdsNormsCatSAMPLENUM, cdsNormsCatSI, cdsNormsCatTI, cdsNormsCatZR, cdsNormsCatAL;
    Field cdsNormsCatCR, cdsNormsCatFE3, cdsNormsCatFE2, cdsNormsCatMN, cdsNormsCatNI;
    Field cdsNormsCatMG, cdsNormsCatCA, cdsNormsCatSR, cdsNormsCatBA, cdsNormsCatNA;
    Field cdsNormsCatK, cdsNormsCatP, cdsNormsCatS, cdsNormsCatSO, cdsNormsCatCL;
    Field cdsNormsCatF, cdsNormsCatC, cdsNormsCatTOTAL;

    // cdsNormsMin
    Field cdsNormsMinNORMTYPE, cdsNormsMinSAMPLENUM, cdsNormsMinQZ, cdsNormsMinCO, cdsNormsMinZ;
    Field cdsNormsMinOR, cdsNormsMinPL, cdsNormsMinPLAB, cdsNormsMinPLAN, cdsNormsMinLC;
    Field cdsNormsMinNE, cdsNormsMinKP, cdsNormsMinHL, cdsNormsMinTH, cdsNormsMinAC;
    Field cdsNormsMinNS, cdsNormsMinKS, cdsNormsMinWO, cdsNormsMinDI, cdsNormsMinDIWO;
    Field cdsNormsMinDIEN, cdsNormsMinDIFS, cdsNormsMinHY, cdsNormsMinHYEN, cdsNormsMinHYFS;
    Field cdsNormsMinOL, cdsNormsMinOLFO, cdsNormsMinOLFA, cdsNormsMinCS, cdsNormsMinMT;
    Field cdsNormsMinCM, cdsNormsMinIL, cdsNormsMinHM, cdsNormsMinSP, cdsNormsMinPF;
    Field cdsNormsMinRU, cdsNormsMinAP, cdsNormsMinFL, cdsNormsMinPY, cdsNormsMinCC;
    Field cdsNormsMinBI, cdsNormsMinHO, cdsNormsMinHOACT, cdsNormsMinHOED, cdsNormsMinHORI;
    Field cdsNormsMinSPNL, cdsNormsMinSALIC, cdsNormsMinFEMIC, cdsNormsMinTOTAL, cdsNormsMinANPL;
    Field cdsNormsMinFAOL, cdsNormsMinENHY, cdsNormsMinWQZ, cdsNormsMinWCO, cdsNormsMinWZ;
    Field cdsNormsMinWOR, cdsNormsMinWPL, cdsNormsMinWPLAB, cdsNormsMinWPLAN, cdsNormsMinWLC;
    Field cdsNormsMinWNE, cdsNormsMinWKP, cdsNormsMinWHL, cdsNormsMinWTH, cdsNormsMinWAC;
    Field cdsNormsMinWNS, cdsNormsMinWKS, cdsNormsMinWWO, cdsNormsMinWDI, cdsNormsMinWDIWO;
    Field cdsNormsMinWDIEN, cdsNormsMinWDIFS, cdsNormsMinWHY, cdsNormsMinWHYEN, cdsNormsMinWHYFS;
    Field cdsNormsMinWOL, cdsNormsMinWOLFO, cdsNormsMinWOLFA, cdsNormsMinWCS, cdsNormsMinWMT;
    Field cdsNormsMinWCM, cdsNormsMinWIL, cdsNormsMinWHM, cdsNormsMinWSP, cdsNormsMinWPF;
    Field cdsNormsMinWRU, cdsNormsMinWAP, cdsNormsMinWFL, cdsNormsMinWPY, cdsNormsMinWCC;
    Field cdsNormsMinWBI, cdsNormsMinWHO, cdsNormsMinWHOACT, cdsNormsMinWHOED, cdsNormsMinWHORI;
    Field cdsNormsMinWSPNL, cdsNormsMinWANPL, cdsNormsMinWFAOL, cdsNormsMinWENHY, cdsNormsMinWSALIC;
    Field cdsNormsMinWFEMIC, cdsNormsMinWTOTAL, cdsNormsMinQZABORTQZ, cdsNormsMinQZABORTAB, cdsNormsMinQZABORTOR;
    Field cdsNormsMinQZABORWTQZ, cdsNormsMinQZABORWTAB, cdsNormsMinQZABORWTOR, cdsNormsMinQZNEKPTQZ, cdsNormsMinQZNEKPTNE;
    Field cdsNormsMinQZNEKPTKP, cdsNormsMinQZNEKPWTQZ, cdsNormsMinQZNEKPWTNE, cdsNormsMinQZNEKPWTKP, cdsNormsMinORABANTAN;
    Field cdsNormsMinORABANTOR, cdsNormsMinORABANTAB, cdsNormsMinORABANWTAN, cdsNormsMinORABANWTAB, cdsNormsMinORABANWTOR;
    Field cdsNormsMinWAFMA, cdsNormsMinWAFMF, cdsNormsMinWAFMM, cdsNormsMinAFMA, cdsNormsMinAFMF;
    Field cdsNormsMinAFMM, cdsNormsMinWAGPAITIC, cdsNormsMinAGPAITIC, cdsNormsMinWFEMGRAT, cdsNormsMinFEMGRAT;
    Field cdsNormsMinWALKRAT, cdsNormsMinALKRAT, cdsNormsMinOXIDRAT, cdsNormsMinWOXIDRAT, cdsNormsMinWRIGHTSALK;
    Field cdsNormsMinTOTALALK, cdsNormsMinDIFFIND, cdsNormsMinWDIFFIND, cdsNormsMinWATSONM, cdsNormsMinR1;
    Field cdsNormsMinR2, cdsNormsMinCHEMINDALT, cdsNormsMinROSKOR_D1, cdsNormsMinROSKOR_D2, cdsNormsMinROSKOR_D3;
    Field cdsNormsMinROSKOR_D4, cdsNormsMinPERALUMIND, cdsNormsMinDEBLEFOR_A, cdsNormsMinDEBLEFOR_B;

    // cdsNormChem
    Field cdsNormChemSAMPLENUM, cdsNormChemSIO2, cdsNormChemTIO2, cdsNormChemZRO2, cdsNormChemAL2O3;
    Field cdsNormChemCR2O3, cdsNormChemFE2O3, cdsNormChemFEO, cdsNormChemMNO, cdsNormChemNIO;
    Field cdsNormChemMGO, cdsNormChemCAO, cdsNormChemSRO, cdsNormChemBAO, cdsNormChemNA2O;
    Field cdsNormChemK2O, cdsNormChemP2O5, cdsNormChemLOI, cdsNormChemH2OM, cdsNormChemSO3;
    Field cdsNormChemS, cdsNormChemCL, cdsNormChemF, cdsNormChemCO2, cdsNormChemTOTAL;

    // cdsNormsMinLinked
    Field cdsNormsMinLinkedNORMTYPE, cdsNormsMinLinkedSAMPLENUM, cdsNormsMinLinkedQZ, cdsNormsMinLinkedCO;
    Field cdsNormsMinLinkedZ, cdsNormsMinLinkedOR, cdsNormsMinLinkedPL, cdsNormsMinLinkedPLAB;
    Field cdsNormsMinLinkedPLAN, cdsNormsMinLinkedLC, cdsNormsMinLinkedNE, cdsNormsMinLinkedKP;
    Field cdsNormsMinLinkedHL, cdsNormsMinLinkedTH, cdsNormsMinLinkedAC, cdsNormsMinLinkedNS;
    Field cdsNormsMinLinkedKS, cdsNormsMinLinkedWO, cdsNormsMinLinkedDI, cdsNormsMinLinkedDIWO;
    Field cdsNormsMinLinkedDIEN, cdsNormsMinLinkedDIFS, cdsNormsMinLinkedHY, cdsNormsMinLinkedHYEN;
    Field cdsNormsMinLinkedHYFS, cdsNormsMinLinkedOL, cdsNormsMinLinkedOLFO, cdsNormsMinLinkedOLFA;
    Field cdsNormsMinLinkedCS, cdsNormsMinLinkedMT, cdsNormsMinLinkedCM, cdsNormsMinLinkedIL;
    Field cdsNormsMinLinkedHM, cdsNormsMinLinkedSP, cdsNormsMinLinkedPF, cdsNormsMinLinkedRU;
    Field cdsNormsMinLinkedAP, cdsNormsMinLinkedFL, cdsNormsMinLinkedPY, cdsNormsMinLinkedCC;
    Field cdsNormsMinLinkedBI, cdsNormsMinLinkedHO, cdsNormsMinLinkedHOACT, cdsNormsMinLinkedHOED;
    Field cdsNormsMinLinkedHORI, cdsNormsMinLinkedSPNL, cdsNormsMinLinkedSALIC, cdsNormsMinLinkedFEMIC;
    Field cdsNormsMinLinkedTOTAL, cdsNormsMinLinkedANPL, cdsNormsMinLinkedFAOL, cdsNormsMinLinkedENHY;
    Field cdsNormsMinLinkedWQZ, cdsNormsMinLinkedWCO, cdsNormsMinLinkedWZ, cdsNormsMinLinkedWOR;
    Field cdsNormsMinLinkedWPL, cdsNormsMinLinkedWPLAB, cdsNormsMinLinkedWPLAN, cdsNormsMinLinkedWLC;
    Field cdsNormsMinLinkedWNE, cdsNormsMinLinkedWKP, cdsNormsMinLinkedWHL, cdsNormsMinLinkedWTH;
    Field cdsNormsMinLinkedWAC, cdsNormsMinLinkedWNS, cdsNormsMinLinkedWKS, cdsNormsMinLinkedWWO;
    Field cdsNormsMinLinkedWDI, cdsNormsMinLinkedWDIWO, cdsNormsMinLinkedWDIEN, cdsNormsMinLinkedWDIFS;
    Field cdsNormsMinLinkedWHY, cdsNormsMinLinkedWHYEN, cdsNormsMinLinkedWHYFS, cdsNormsMinLinkedWOL;
    Field cdsNormsMinLinkedWOLFO, cdsNormsMinLinkedWOLFA, cdsNormsMinLinkedWCS, cdsNormsMinLinkedWMT;
    Field cdsNormsMinLinkedWCM, cdsNormsMinLinkedWIL, cdsNormsMinLinkedWHM, cdsNormsMinLinkedWSP;
    Field cdsNormsMinLinkedWPF, cdsNormsMinLinkedWRU, cdsNormsMinLinkedWAP, cdsNormsMinLinkedWFL;
    Field cdsNormsMinLinkedWPY, cdsNormsMinLinkedWCC, cdsNormsMinLinkedWBI, cdsNormsMinLinkedWHO;
    Field cdsNormsMinLinkedWHOACT, cdsNormsMinLinkedWHOED, cdsNormsMinLinkedWHORI, cdsNormsMinLinkedWSPNL;
    Field cdsNormsMinLinkedWANPL, cdsNormsMinLinkedWFAOL, cdsNormsMinLinkedWENHY, cdsNormsMinLinkedWSALIC;
    Field cdsNormsMinLinkedWFEMIC, cdsNormsMinLinkedWTOTAL, cdsNormsMinLinkedQZABORTQZ, cdsNormsMinLinkedQZABORTAB;
    Field cdsNormsMinLinkedQZABORTOR, cdsNormsMinLinkedQZABORWTQZ, cdsNormsMinLinkedQZABORWTAB, cdsNormsMinLinkedQZABORWTOR;
    Field cdsNormsMinLinkedQZNEKPTQZ, cdsNormsMinLinkedQZNEKPTNE, cdsNormsMinLinkedQZNEKPTKP, cdsNormsMinLinkedQZNEKPWTQZ;
    Field cdsNormsMinLinkedQZNEKPWTNE, cdsNormsMinLinkedQZNEKPWTKP, cdsNormsMinLinkedORABANTAN, cdsNormsMinLinkedORABANTOR;
    Field cdsNormsMinLinkedORABANTAB, cdsNormsMinLinkedORABANWTAN, cdsNormsMinLinkedORABANWTAB, cdsNormsMinLinkedORABANWTOR;
    Field cdsNormsMinLinkedWAFMA, cdsNormsMinLinkedWAFMF, cdsNormsMinLinkedWAFMM, cdsNormsMinLinkedAFMA;
    Field cdsNormsMinLinkedAFMF, cdsNormsMinLinkedAFMM, cdsNormsMinLinkedWAGPAITIC, cdsNormsMinLinkedAGPAITIC;
    Field cdsNormsMinLinkedWFEMGRAT, cdsNormsMinLinkedFEMGRAT, cdsNormsMinLinkedWALKRAT, cdsNormsMinLinkedALKRAT;
    Field cdsNormsMinLinkedOXIDRAT, cdsNormsMinLinkedWOXIDRAT, cdsNormsMinLinkedWRIGHTSALK, cdsNormsMinLinkedTOTALALK;
    Field cdsNormsMinLinkedDIFFIND, cdsNormsMinLinkedWDIFFIND, cdsNormsMinLinkedWATSONM, cdsNormsMinLinkedR1;
    Field cdsNormsMinLinkedR2, cdsNormsMinLinkedCHEMINDALT, cdsNormsMinLinkedROSKOR_D1, cdsNormsMinLinkedROSKOR_D2;
    Field cdsNormsMinLinkedROSKOR_D3, cdsNormsMinLinkedROSKOR_D4, cdsNormsMinLinkedPERALUMIND, cdsNormsMinLinkedDEBLEFOR_A;
    Field cdsNormsMinLinkedDEBLEFOR_B;

    ImageCollection ImageCollection1;

    // The name of the active visual style, set by the style command.
    QString ChosenStyle;
};

} // namespace vesk
