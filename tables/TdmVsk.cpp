/*
 * Builds the data module's five in-memory tables: analyses, cation values, norm results, factor
 * definitions and a per-sample results view. Each table gets a column layout made from
 * TableFieldNames, and defineTable binds the module's typed Field members in that same column
 * order. Each ds source is pointed at its table first, because dsNormChem later serves as the
 * master that the cation table and the results view follow by SAMPLENUM. The constructor opens the
 * factor, cation and result tables but leaves the analysis table and the view closed. The analysis
 * table is opened by its user, as the screenshot helper does with cdsNormChem.
 * buildLinkedResultsView opens the view, and it needs cdsNormsMin to be already open.
 */
#include "tables/TdmVsk.h"

#include "tables/TableFieldNames.h"

#include <initializer_list>

namespace vesk {

namespace {

// The number pattern for the grids, with two places after the point. defineTable gives it to every
// Float column.
const QString NumberFormat = QStringLiteral("##0.00");
// Seven places after the point. It is used only for the FACTOR column and replaces NumberFormat
// after defineTable has run.
const QString FactorFormat = QStringLiteral("###0.0000000");
// The key column. It is shared by three layouts and by the two master/detail links.
const QString SampleNumber = QStringLiteral("SAMPLENUM");

// Adds each name as a number column and keeps the list's order, which the member lists in the
// constructor rely on.
void appendNumbers(Layout &layout, const QStringList &names)
{
    for (const QString &name : names)
        layout.push_back(ColumnDef::number(name));
}

// SAMPLENUM (text, width 15), the 23 analysis fields and TOTAL make 25 columns. These match the 25
// members bound to cdsNormChem.
Layout normChemLayout()
{
    Layout layout{ColumnDef::text(SampleNumber, 15)};
    appendNumbers(layout, TableFieldNames::analysis());
    layout.push_back(ColumnDef::number(QStringLiteral("TOTAL")));
    return layout;
}

// SAMPLENUM, the 21 cation fields and TOTAL make 23 columns, one for each cdsNormsCat member.
Layout normsCatLayout()
{
    Layout layout{ColumnDef::text(SampleNumber, 15)};
    appendNumbers(layout, TableFieldNames::cations());
    layout.push_back(ColumnDef::number(QStringLiteral("TOTAL")));
    return layout;
}

// NORMTYPE, GROUPNAME, SAMPLENUM and the 147 result fields make 150 columns. The code that builds
// the linked view expects GROUPNAME at index 1.
Layout normsMinLayout()
{
    Layout layout{ColumnDef::text(QStringLiteral("NORMTYPE"), 7),
                  ColumnDef::text(QStringLiteral("GROUPNAME"), 20),
                  ColumnDef::text(SampleNumber, 15)};
    appendNumbers(layout, TableFieldNames::results());
    return layout;
}

// POS and COLUMNNO are number columns, so defineTable gives them NumberFormat. The constructor
// clears that format afterwards.
Layout normsFacLayout()
{
    return {ColumnDef::number(QStringLiteral("POS")), ColumnDef::text(QStringLiteral("REQUIRED"), 10),
            ColumnDef::text(QStringLiteral("ENTERED"), 10), ColumnDef::number(QStringLiteral("FACTOR")),
            ColumnDef::text(QStringLiteral("COLUMN"), 2), ColumnDef::number(QStringLiteral("COLUMNNO"))};
}

using FieldMember = Field TdmVsk::*;

// Gives the table its layout and binds the field objects, listed in column order, to every
// column but those skipped. Number fields get the grids' format.
void defineTable(TdmVsk &module, Dataset &table, const Layout &layout,
                 std::initializer_list<FieldMember> members, const QStringList &skipped = {})
{
    // The whole layout is passed, skipped columns included, but only the columns that are not
    // skipped get a Field and a member below.
    table.setDefaultLayout(layout);
    // The iterator moves on only for bound columns, so the list must hold exactly one member for
    // each column that is not skipped, in layout order. For example, cdsNormsMin has 150 columns
    // and skips GROUPNAME, so it takes 149 members.
    auto member = members.begin();
    for (const ColumnDef &column : layout) {
        // The name match is exact and case-sensitive.
        if (skipped.contains(column.name))
            continue;
        Field field = table.addField(column);
        // Only Float columns get the grid format; text columns keep none.
        if (column.type == FieldType::Float)
            field.setDisplayFormat(NumberFormat);
        // Writes the new Field into the TdmVsk member that the pointer-to-member names, then moves
        // to the next entry.
        module.*(*member++) = field;
    }
}

} // namespace

TdmVsk::TdmVsk(QObject *parent)
    : QObject(parent)
{
    // The sources are bound before any table is defined or opened, so the master links set up
    // later can already use dsNormChem.
    dsNormChem.setDataset(&cdsNormChem);
    dsNormsMin.setDataset(&cdsNormsMin);
    dsNormsFac.setDataset(&cdsNormsFac);
    dsNormsMinLinked.setDataset(&cdsNormsMinLinked);
    dsNormsCat.setDataset(&cdsNormsCat);

    defineTable(*this, cdsNormsFac, normsFacLayout(), {
        &TdmVsk::cdsNormsFacPOS, &TdmVsk::cdsNormsFacREQUIRED, &TdmVsk::cdsNormsFacENTERED, &TdmVsk::cdsNormsFacFACTOR,
        &TdmVsk::cdsNormsFacCOLUMN, &TdmVsk::cdsNormsFacCOLUMNNO,
    });
    // POS and COLUMNNO are numbers but drop the two-decimal pattern, and FACTOR gets the
    // seven-place pattern in its place.
    cdsNormsFacPOS.setDisplayFormat(QString());
    cdsNormsFacCOLUMNNO.setDisplayFormat(QString());
    cdsNormsFacFACTOR.setDisplayFormat(FactorFormat);

    // There are 23 members here, SAMPLENUM to TOTAL, one for each column of normsCatLayout.
    defineTable(*this, cdsNormsCat, normsCatLayout(), {
        &TdmVsk::cdsNormsCatSAMPLENUM, &TdmVsk::cdsNormsCatSI, &TdmVsk::cdsNormsCatTI, &TdmVsk::cdsNormsCatZR,
        &TdmVsk::cdsNormsCatAL, &TdmVsk::cdsNormsCatCR, &TdmVsk::cdsNormsCatFE3, &TdmVsk::cdsNormsCatFE2,
        &TdmVsk::cdsNormsCatMN, &TdmVsk::cdsNormsCatNI, &TdmVsk::cdsNormsCatMG, &TdmVsk::cdsNormsCatCA,
        &TdmVsk::cdsNormsCatSR, &TdmVsk::cdsNormsCatBA, &TdmVsk::cdsNormsCatNA, &TdmVsk::cdsNormsCatK,
        &TdmVsk::cdsNormsCatP, &TdmVsk::cdsNormsCatS, &TdmVsk::cdsNormsCatSO, &TdmVsk::cdsNormsCatCL,
        &TdmVsk::cdsNormsCatF, &TdmVsk::cdsNormsCatC, &TdmVsk::cdsNormsCatTOTAL,
    });

    // GROUPNAME is skipped, so it stays in the table's layout but has no member. The remaining 149
    // columns take the 149 members in order.
    defineTable(*this, cdsNormsMin, normsMinLayout(), {
        &TdmVsk::cdsNormsMinNORMTYPE, &TdmVsk::cdsNormsMinSAMPLENUM, &TdmVsk::cdsNormsMinQZ, &TdmVsk::cdsNormsMinCO,
        &TdmVsk::cdsNormsMinZ, &TdmVsk::cdsNormsMinOR, &TdmVsk::cdsNormsMinPL, &TdmVsk::cdsNormsMinPLAB,
        &TdmVsk::cdsNormsMinPLAN, &TdmVsk::cdsNormsMinLC, &TdmVsk::cdsNormsMinNE, &TdmVsk::cdsNormsMinKP,
        &TdmVsk::cdsNormsMinHL, &TdmVsk::cdsNormsMinTH, &TdmVsk::cdsNormsMinAC, &TdmVsk::cdsNormsMinNS,
        &TdmVsk::cdsNormsMinKS, &TdmVsk::cdsNormsMinWO, &TdmVsk::cdsNormsMinDI, &TdmVsk::cdsNormsMinDIWO,
        &TdmVsk::cdsNormsMinDIEN, &TdmVsk::cdsNormsMinDIFS, &TdmVsk::cdsNormsMinHY, &TdmVsk::cdsNormsMinHYEN,
        &TdmVsk::cdsNormsMinHYFS, &TdmVsk::cdsNormsMinOL, &TdmVsk::cdsNormsMinOLFO, &TdmVsk::cdsNormsMinOLFA,
        &TdmVsk::cdsNormsMinCS, &TdmVsk::cdsNormsMinMT, &TdmVsk::cdsNormsMinCM, &TdmVsk::cdsNormsMinIL,
        &TdmVsk::cdsNormsMinHM, &TdmVsk::cdsNormsMinSP, &TdmVsk::cdsNormsMinPF, &TdmVsk::cdsNormsMinRU,
        &TdmVsk::cdsNormsMinAP, &TdmVsk::cdsNormsMinFL, &TdmVsk::cdsNormsMinPY, &TdmVsk::cdsNormsMinCC,
        &TdmVsk::cdsNormsMinBI, &TdmVsk::cdsNormsMinHO, &TdmVsk::cdsNormsMinHOACT, &TdmVsk::cdsNormsMinHOED,
        &TdmVsk::cdsNormsMinHORI, &TdmVsk::cdsNormsMinSPNL, &TdmVsk::cdsNormsMinSALIC, &TdmVsk::cdsNormsMinFEMIC,
        &TdmVsk::cdsNormsMinTOTAL, &TdmVsk::cdsNormsMinANPL, &TdmVsk::cdsNormsMinFAOL, &TdmVsk::cdsNormsMinENHY,
        &TdmVsk::cdsNormsMinWQZ, &TdmVsk::cdsNormsMinWCO, &TdmVsk::cdsNormsMinWZ, &TdmVsk::cdsNormsMinWOR,
        &TdmVsk::cdsNormsMinWPL, &TdmVsk::cdsNormsMinWPLAB, &TdmVsk::cdsNormsMinWPLAN, &TdmVsk::cdsNormsMinWLC,
        &TdmVsk::cdsNormsMinWNE, &TdmVsk::cdsNormsMinWKP, &TdmVsk::cdsNormsMinWHL, &TdmVsk::cdsNormsMinWTH,
        &TdmVsk::cdsNormsMinWAC, &TdmVsk::cdsNormsMinWNS, &TdmVsk::cdsNormsMinWKS, &TdmVsk::cdsNormsMinWWO,
        &TdmVsk::cdsNormsMinWDI, &TdmVsk::cdsNormsMinWDIWO, &TdmVsk::cdsNormsMinWDIEN, &TdmVsk::cdsNormsMinWDIFS,
        &TdmVsk::cdsNormsMinWHY, &TdmVsk::cdsNormsMinWHYEN, &TdmVsk::cdsNormsMinWHYFS, &TdmVsk::cdsNormsMinWOL,
        &TdmVsk::cdsNormsMinWOLFO, &TdmVsk::cdsNormsMinWOLFA, &TdmVsk::cdsNormsMinWCS, &TdmVsk::cdsNormsMinWMT,
        &TdmVsk::cdsNormsMinWCM, &TdmVsk::cdsNormsMinWIL, &TdmVsk::cdsNormsMinWHM, &TdmVsk::cdsNormsMinWSP,
        &TdmVsk::cdsNormsMinWPF, &TdmVsk::cdsNormsMinWRU, &TdmVsk::cdsNormsMinWAP, &TdmVsk::cdsNormsMinWFL,
        &TdmVsk::cdsNormsMinWPY, &TdmVsk::cdsNormsMinWCC, &TdmVsk::cdsNormsMinWBI, &TdmVsk::cdsNormsMinWHO,
        &TdmVsk::cdsNormsMinWHOACT, &TdmVsk::cdsNormsMinWHOED, &TdmVsk::cdsNormsMinWHORI, &TdmVsk::cdsNormsMinWSPNL,
        &TdmVsk::cdsNormsMinWANPL, &TdmVsk::cdsNormsMinWFAOL, &TdmVsk::cdsNormsMinWENHY, &TdmVsk::cdsNormsMinWSALIC,
        &TdmVsk::cdsNormsMinWFEMIC, &TdmVsk::cdsNormsMinWTOTAL, &TdmVsk::cdsNormsMinQZABORTQZ, &TdmVsk::cdsNormsMinQZABORTAB,
        &TdmVsk::cdsNormsMinQZABORTOR, &TdmVsk::cdsNormsMinQZABORWTQZ, &TdmVsk::cdsNormsMinQZABORWTAB, &TdmVsk::cdsNormsMinQZABORWTOR,
        &TdmVsk::cdsNormsMinQZNEKPTQZ, &TdmVsk::cdsNormsMinQZNEKPTNE, &TdmVsk::cdsNormsMinQZNEKPTKP, &TdmVsk::cdsNormsMinQZNEKPWTQZ,
        &TdmVsk::cdsNormsMinQZNEKPWTNE, &TdmVsk::cdsNormsMinQZNEKPWTKP, &TdmVsk::cdsNormsMinORABANTAN, &TdmVsk::cdsNormsMinORABANTOR,
        &TdmVsk::cdsNormsMinORABANTAB, &TdmVsk::cdsNormsMinORABANWTAN, &TdmVsk::cdsNormsMinORABANWTAB, &TdmVsk::cdsNormsMinORABANWTOR,
        &TdmVsk::cdsNormsMinWAFMA, &TdmVsk::cdsNormsMinWAFMF, &TdmVsk::cdsNormsMinWAFMM, &TdmVsk::cdsNormsMinAFMA,
        &TdmVsk::cdsNormsMinAFMF, &TdmVsk::cdsNormsMinAFMM, &TdmVsk::cdsNormsMinWAGPAITIC, &TdmVsk::cdsNormsMinAGPAITIC,
        &TdmVsk::cdsNormsMinWFEMGRAT, &TdmVsk::cdsNormsMinFEMGRAT, &TdmVsk::cdsNormsMinWALKRAT, &TdmVsk::cdsNormsMinALKRAT,
        &TdmVsk::cdsNormsMinOXIDRAT, &TdmVsk::cdsNormsMinWOXIDRAT, &TdmVsk::cdsNormsMinWRIGHTSALK, &TdmVsk::cdsNormsMinTOTALALK,
        &TdmVsk::cdsNormsMinDIFFIND, &TdmVsk::cdsNormsMinWDIFFIND, &TdmVsk::cdsNormsMinWATSONM, &TdmVsk::cdsNormsMinR1,
        &TdmVsk::cdsNormsMinR2, &TdmVsk::cdsNormsMinCHEMINDALT, &TdmVsk::cdsNormsMinROSKOR_D1, &TdmVsk::cdsNormsMinROSKOR_D2,
        &TdmVsk::cdsNormsMinROSKOR_D3, &TdmVsk::cdsNormsMinROSKOR_D4, &TdmVsk::cdsNormsMinPERALUMIND, &TdmVsk::cdsNormsMinDEBLEFOR_A,
        &TdmVsk::cdsNormsMinDEBLEFOR_B,
    }, {QStringLiteral("GROUPNAME")});

    // There are 25 members, SAMPLENUM, SIO2 to CO2 and TOTAL, in the order of normChemLayout.
    defineTable(*this, cdsNormChem, normChemLayout(), {
        &TdmVsk::cdsNormChemSAMPLENUM, &TdmVsk::cdsNormChemSIO2, &TdmVsk::cdsNormChemTIO2, &TdmVsk::cdsNormChemZRO2,
        &TdmVsk::cdsNormChemAL2O3, &TdmVsk::cdsNormChemCR2O3, &TdmVsk::cdsNormChemFE2O3, &TdmVsk::cdsNormChemFEO,
        &TdmVsk::cdsNormChemMNO, &TdmVsk::cdsNormChemNIO, &TdmVsk::cdsNormChemMGO, &TdmVsk::cdsNormChemCAO,
        &TdmVsk::cdsNormChemSRO, &TdmVsk::cdsNormChemBAO, &TdmVsk::cdsNormChemNA2O, &TdmVsk::cdsNormChemK2O,
        &TdmVsk::cdsNormChemP2O5, &TdmVsk::cdsNormChemLOI, &TdmVsk::cdsNormChemH2OM, &TdmVsk::cdsNormChemSO3,
        &TdmVsk::cdsNormChemS, &TdmVsk::cdsNormChemCL, &TdmVsk::cdsNormChemF, &TdmVsk::cdsNormChemCO2,
        &TdmVsk::cdsNormChemTOTAL,
    });

    // The per-sample view has the results' fields without GROUPNAME.
    Layout linkedLayout = normsMinLayout();
    // Removes index 1, which is GROUPNAME. [NORMTYPE, GROUPNAME, SAMPLENUM, QZ, …] becomes
    // [NORMTYPE, SAMPLENUM, QZ, …], 149 columns. Inserting a column before GROUPNAME in
    // normsMinLayout would make this remove the wrong one.
    linkedLayout.erase(linkedLayout.begin() + 1);
    // Nothing is skipped here, so all 149 columns get a member, in the same order as the
    // cdsNormsMin members.
    defineTable(*this, cdsNormsMinLinked, linkedLayout, {
        &TdmVsk::cdsNormsMinLinkedNORMTYPE, &TdmVsk::cdsNormsMinLinkedSAMPLENUM, &TdmVsk::cdsNormsMinLinkedQZ,
        &TdmVsk::cdsNormsMinLinkedCO, &TdmVsk::cdsNormsMinLinkedZ, &TdmVsk::cdsNormsMinLinkedOR,
        &TdmVsk::cdsNormsMinLinkedPL, &TdmVsk::cdsNormsMinLinkedPLAB, &TdmVsk::cdsNormsMinLinkedPLAN,
        &TdmVsk::cdsNormsMinLinkedLC, &TdmVsk::cdsNormsMinLinkedNE, &TdmVsk::cdsNormsMinLinkedKP,
        &TdmVsk::cdsNormsMinLinkedHL, &TdmVsk::cdsNormsMinLinkedTH, &TdmVsk::cdsNormsMinLinkedAC,
        &TdmVsk::cdsNormsMinLinkedNS, &TdmVsk::cdsNormsMinLinkedKS, &TdmVsk::cdsNormsMinLinkedWO,
        &TdmVsk::cdsNormsMinLinkedDI, &TdmVsk::cdsNormsMinLinkedDIWO, &TdmVsk::cdsNormsMinLinkedDIEN,
        &TdmVsk::cdsNormsMinLinkedDIFS, &TdmVsk::cdsNormsMinLinkedHY, &TdmVsk::cdsNormsMinLinkedHYEN,
        &TdmVsk::cdsNormsMinLinkedHYFS, &TdmVsk::cdsNormsMinLinkedOL, &TdmVsk::cdsNormsMinLinkedOLFO,
        &TdmVsk::cdsNormsMinLinkedOLFA, &TdmVsk::cdsNormsMinLinkedCS, &TdmVsk::cdsNormsMinLinkedMT,
        &TdmVsk::cdsNormsMinLinkedCM, &TdmVsk::cdsNormsMinLinkedIL, &TdmVsk::cdsNormsMinLinkedHM,
        &TdmVsk::cdsNormsMinLinkedSP, &TdmVsk::cdsNormsMinLinkedPF, &TdmVsk::cdsNormsMinLinkedRU,
        &TdmVsk::cdsNormsMinLinkedAP, &TdmVsk::cdsNormsMinLinkedFL, &TdmVsk::cdsNormsMinLinkedPY,
        &TdmVsk::cdsNormsMinLinkedCC, &TdmVsk::cdsNormsMinLinkedBI, &TdmVsk::cdsNormsMinLinkedHO,
        &TdmVsk::cdsNormsMinLinkedHOACT, &TdmVsk::cdsNormsMinLinkedHOED, &TdmVsk::cdsNormsMinLinkedHORI,
        &TdmVsk::cdsNormsMinLinkedSPNL, &TdmVsk::cdsNormsMinLinkedSALIC, &TdmVsk::cdsNormsMinLinkedFEMIC,
        &TdmVsk::cdsNormsMinLinkedTOTAL, &TdmVsk::cdsNormsMinLinkedANPL, &TdmVsk::cdsNormsMinLinkedFAOL,
        &TdmVsk::cdsNormsMinLinkedENHY, &TdmVsk::cdsNormsMinLinkedWQZ, &TdmVsk::cdsNormsMinLinkedWCO,
        &TdmVsk::cdsNormsMinLinkedWZ, &TdmVsk::cdsNormsMinLinkedWOR, &TdmVsk::cdsNormsMinLinkedWPL,
        &TdmVsk::cdsNormsMinLinkedWPLAB, &TdmVsk::cdsNormsMinLinkedWPLAN, &TdmVsk::cdsNormsMinLinkedWLC,
        &TdmVsk::cdsNormsMinLinkedWNE, &TdmVsk::cdsNormsMinLinkedWKP, &TdmVsk::cdsNormsMinLinkedWHL,
        &TdmVsk::cdsNormsMinLinkedWTH, &TdmVsk::cdsNormsMinLinkedWAC, &TdmVsk::cdsNormsMinLinkedWNS,
        &TdmVsk::cdsNormsMinLinkedWKS, &TdmVsk::cdsNormsMinLinkedWWO, &TdmVsk::cdsNormsMinLinkedWDI,
        &TdmVsk::cdsNormsMinLinkedWDIWO, &TdmVsk::cdsNormsMinLinkedWDIEN, &TdmVsk::cdsNormsMinLinkedWDIFS,
        &TdmVsk::cdsNormsMinLinkedWHY, &TdmVsk::cdsNormsMinLinkedWHYEN, &TdmVsk::cdsNormsMinLinkedWHYFS,
        &TdmVsk::cdsNormsMinLinkedWOL, &TdmVsk::cdsNormsMinLinkedWOLFO, &TdmVsk::cdsNormsMinLinkedWOLFA,
        &TdmVsk::cdsNormsMinLinkedWCS, &TdmVsk::cdsNormsMinLinkedWMT, &TdmVsk::cdsNormsMinLinkedWCM,
        &TdmVsk::cdsNormsMinLinkedWIL, &TdmVsk::cdsNormsMinLinkedWHM, &TdmVsk::cdsNormsMinLinkedWSP,
        &TdmVsk::cdsNormsMinLinkedWPF, &TdmVsk::cdsNormsMinLinkedWRU, &TdmVsk::cdsNormsMinLinkedWAP,
        &TdmVsk::cdsNormsMinLinkedWFL, &TdmVsk::cdsNormsMinLinkedWPY, &TdmVsk::cdsNormsMinLinkedWCC,
        &TdmVsk::cdsNormsMinLinkedWBI, &TdmVsk::cdsNormsMinLinkedWHO, &TdmVsk::cdsNormsMinLinkedWHOACT,
        &TdmVsk::cdsNormsMinLinkedWHOED, &TdmVsk::cdsNormsMinLinkedWHORI, &TdmVsk::cdsNormsMinLinkedWSPNL,
        &TdmVsk::cdsNormsMinLinkedWANPL, &TdmVsk::cdsNormsMinLinkedWFAOL, &TdmVsk::cdsNormsMinLinkedWENHY,
        &TdmVsk::cdsNormsMinLinkedWSALIC, &TdmVsk::cdsNormsMinLinkedWFEMIC, &TdmVsk::cdsNormsMinLinkedWTOTAL,
        &TdmVsk::cdsNormsMinLinkedQZABORTQZ, &TdmVsk::cdsNormsMinLinkedQZABORTAB, &TdmVsk::cdsNormsMinLinkedQZABORTOR,
        &TdmVsk::cdsNormsMinLinkedQZABORWTQZ, &TdmVsk::cdsNormsMinLinkedQZABORWTAB, &TdmVsk::cdsNormsMinLinkedQZABORWTOR,
        &TdmVsk::cdsNormsMinLinkedQZNEKPTQZ, &TdmVsk::cdsNormsMinLinkedQZNEKPTNE, &TdmVsk::cdsNormsMinLinkedQZNEKPTKP,
        &TdmVsk::cdsNormsMinLinkedQZNEKPWTQZ, &TdmVsk::cdsNormsMinLinkedQZNEKPWTNE, &TdmVsk::cdsNormsMinLinkedQZNEKPWTKP,
        &TdmVsk::cdsNormsMinLinkedORABANTAN, &TdmVsk::cdsNormsMinLinkedORABANTOR, &TdmVsk::cdsNormsMinLinkedORABANTAB,
        &TdmVsk::cdsNormsMinLinkedORABANWTAN, &TdmVsk::cdsNormsMinLinkedORABANWTAB, &TdmVsk::cdsNormsMinLinkedORABANWTOR,
        &TdmVsk::cdsNormsMinLinkedWAFMA, &TdmVsk::cdsNormsMinLinkedWAFMF, &TdmVsk::cdsNormsMinLinkedWAFMM,
        &TdmVsk::cdsNormsMinLinkedAFMA, &TdmVsk::cdsNormsMinLinkedAFMF, &TdmVsk::cdsNormsMinLinkedAFMM,
        &TdmVsk::cdsNormsMinLinkedWAGPAITIC, &TdmVsk::cdsNormsMinLinkedAGPAITIC, &TdmVsk::cdsNormsMinLinkedWFEMGRAT,
        &TdmVsk::cdsNormsMinLinkedFEMGRAT, &TdmVsk::cdsNormsMinLinkedWALKRAT, &TdmVsk::cdsNormsMinLinkedALKRAT,
        &TdmVsk::cdsNormsMinLinkedOXIDRAT, &TdmVsk::cdsNormsMinLinkedWOXIDRAT, &TdmVsk::cdsNormsMinLinkedWRIGHTSALK,
        &TdmVsk::cdsNormsMinLinkedTOTALALK, &TdmVsk::cdsNormsMinLinkedDIFFIND, &TdmVsk::cdsNormsMinLinkedWDIFFIND,
        &TdmVsk::cdsNormsMinLinkedWATSONM, &TdmVsk::cdsNormsMinLinkedR1, &TdmVsk::cdsNormsMinLinkedR2,
        &TdmVsk::cdsNormsMinLinkedCHEMINDALT, &TdmVsk::cdsNormsMinLinkedROSKOR_D1, &TdmVsk::cdsNormsMinLinkedROSKOR_D2,
        &TdmVsk::cdsNormsMinLinkedROSKOR_D3, &TdmVsk::cdsNormsMinLinkedROSKOR_D4, &TdmVsk::cdsNormsMinLinkedPERALUMIND,
        &TdmVsk::cdsNormsMinLinkedDEBLEFOR_A, &TdmVsk::cdsNormsMinLinkedDEBLEFOR_B,
    });

    // The POS index is added and made current before opening, so the factor rows are kept in POS
    // order.
    cdsNormsFac.addIndex(QStringLiteral("POS"), QStringLiteral("POS"));
    cdsNormsFac.setIndexName(QStringLiteral("POS"));
    cdsNormsFac.open();

    // Cation percentages and results are never saved, so they keep no history of changes.
    cdsNormsCat.setLogChanges(false);
    // The SAMPLENUM index is set before the master link. The link then ties this table's SAMPLENUM
    // to the current record of cdsNormChem, read through dsNormChem.
    cdsNormsCat.setIndexFieldNames(SampleNumber);
    cdsNormsCat.setMasterSource(&dsNormChem);
    cdsNormsCat.setMasterFields(SampleNumber);
    cdsNormsCat.open();

    // Results keep no change log either. This table is opened without a master, so it holds the
    // rows of every sample and norm type.
    cdsNormsMin.setLogChanges(false);
    cdsNormsMin.open();
}

TdmVsk::~TdmVsk() = default;

// Makes cdsNormsMinLinked a second cursor over the data of cdsNormsMin and links it to the current
// analysis by SAMPLENUM. It is called after construction, once cdsNormsMin has been defined and
// opened.
void TdmVsk::buildLinkedResultsView()
{
    // The view reads the rows of cdsNormsMin instead of holding its own, so results added there
    // are also reached through this cursor.
    cdsNormsMinLinked.cloneCursor(cdsNormsMin, false, false);
    // Both indexes are registered. SAMPLENUM is made current last, so it is the one that stays
    // active.
    cdsNormsMinLinked.addIndex(QStringLiteral("NORMTYPE"), QStringLiteral("NORMTYPE"));
    cdsNormsMinLinked.setIndexName(QStringLiteral("NORMTYPE"));
    cdsNormsMinLinked.addIndex(SampleNumber, SampleNumber);
    cdsNormsMinLinked.setIndexName(SampleNumber);
    // As with the cation table, SAMPLENUM is set as the index fields before the master link ties
    // them to dsNormChem.
    cdsNormsMinLinked.setIndexFieldNames(SampleNumber);
    cdsNormsMinLinked.setMasterSource(&dsNormChem);
    cdsNormsMinLinked.setMasterFields(SampleNumber);
    // Opening comes after the clone, the indexes and the link are all in place.
    cdsNormsMinLinked.open();
}

} // namespace vesk
