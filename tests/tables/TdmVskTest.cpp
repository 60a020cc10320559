/*
 * Tests TdmVsk's datasets through small helpers that append samples, cation records and results.
 * The sample table is opened by each test, while the cation, result and factor tables start open
 * and empty. Details follow the current sample by SAMPLENUM: moving through cdsNormChem changes
 * what cdsNormsCat and cdsNormsMinLinked show, while cdsNormsMin keeps every result. The tests
 * also check the fixed layouts, text truncation, what a deleted sample leaves behind, and the POS
 * order of factor rows.
 */
#include "tables/TdmVsk.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Puts samples into the sample table, which at start-up comes from its file.
void addSample(TdmVsk &dm, const QString &number, double sio2)
{
    dm.cdsNormChem.append();
    dm.cdsNormChemSAMPLENUM.setString(number);
    dm.cdsNormChemSIO2.setDouble(sio2);
    dm.cdsNormChem.post();
}

// Writes the current sample's cation record as the engine does: edit the linked record, or
// append one when the sample has none.
void writeCations(TdmVsk &dm, double si)
{
    // recordCount counts only the cation records that match the current sample's number, so a
    // second sample with an existing number edits that record instead of adding one.
    if (dm.cdsNormsCat.recordCount() <= 0)
        dm.cdsNormsCat.append();
    else
        dm.cdsNormsCat.edit();
    dm.cdsNormsCatSI.setDouble(si);
    dm.cdsNormsCat.post();
}

void appendResult(TdmVsk &dm, const QString &normType)
{
    dm.cdsNormsMin.append();
    dm.cdsNormsMinNORMTYPE.setString(normType);
    // Copying the current sample's number is what makes this result appear in that sample's linked
    // view.
    dm.cdsNormsMinSAMPLENUM.setString(dm.cdsNormChemSAMPLENUM.toString());
    dm.cdsNormsMin.post();
}

TEST(TdmVsk, SamplesSharingANumberShareOneCationRecordAndOneResultsView)
{
    TdmVsk dm;
    dm.cdsNormChem.open();
    // Until this call cdsNormsMinLinked is inactive, as the start-up test shows; both linked tests
    // call it after opening the sample table.
    dm.buildLinkedResultsView();
    addSample(dm, QStringLiteral("A1"), 50);
    addSample(dm, QStringLiteral("B2"), 60);
    addSample(dm, QStringLiteral("A1"), 70);

    // Two of the three samples are numbered A1: the loop writes SI 50 and then 70 into the same A1
    // cation record, and appends three results, two of them for A1.
    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
        writeCations(dm, dm.cdsNormChemSIO2.toDouble());
        appendResult(dm, QStringLiteral("CIPW"));
    }

    dm.cdsNormChem.first();
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), 70.0); // the later sample overwrote it
    EXPECT_EQ(dm.cdsNormsCatSAMPLENUM.toString(), QStringLiteral("A1"));
    // Both A1 results show for either A1 sample, while cdsNormsMin holds all three.
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 2);
    dm.cdsNormChem.next();
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), 60.0);
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsMinLinkedSAMPLENUM.toString(), QStringLiteral("B2"));
    EXPECT_EQ(dm.cdsNormsMin.recordCount(), 3);
}

TEST(TdmVsk, StartsWithTheUnsavedTablesOpenAndEmpty)
{
    TdmVsk dm;
    EXPECT_TRUE(dm.cdsNormsFac.isActive());
    EXPECT_TRUE(dm.cdsNormsCat.isActive());
    EXPECT_TRUE(dm.cdsNormsMin.isActive());
    EXPECT_FALSE(dm.cdsNormChem.isActive());
    EXPECT_FALSE(dm.cdsNormsMinLinked.isActive());
    EXPECT_EQ(dm.dsNormChem.dataset(), &dm.cdsNormChem);
    EXPECT_EQ(dm.dsNormsMinLinked.dataset(), &dm.cdsNormsMinLinked);

    // Layouts: the results keep GROUPNAME second, without a field object.
    const Layout &results = dm.cdsNormsMin.layout();
    // The layout has 150 entries but the table has 149 field objects: GROUPNAME at index 1 has a
    // layout slot of size 20 and no field.
    ASSERT_EQ(results.size(), 150u);
    EXPECT_EQ(results[1].name, QStringLiteral("GROUPNAME"));
    EXPECT_EQ(results[1].size, 20);
    EXPECT_EQ(results.back().name, QStringLiteral("DEBLEFOR_B"));
    EXPECT_EQ(dm.cdsNormsMin.fieldCount(), 149);
    EXPECT_FALSE(dm.cdsNormsMin.findField(QStringLiteral("GROUPNAME")).isValid());
    EXPECT_EQ(dm.cdsNormsMinLinked.fieldCount(), 149);
    EXPECT_EQ(dm.cdsNormChem.layout().size(), 25u);
    EXPECT_EQ(dm.cdsNormsCat.layout().size(), 23u);
    EXPECT_EQ(dm.cdsNormsFac.layout().size(), 6u);

    // The field objects stand where their names say (the last of each table catches a shift).
    const struct
    {
        Field field;
        const char *name;
        const char *format;
    } fields[] = {
        {dm.cdsNormChemSAMPLENUM, "SAMPLENUM", ""}, {dm.cdsNormChemCO2, "CO2", "##0.00"},
        {dm.cdsNormChemTOTAL, "TOTAL", "##0.00"},   {dm.cdsNormsCatFE3, "FE3", "##0.00"},
        {dm.cdsNormsCatTOTAL, "TOTAL", "##0.00"},   {dm.cdsNormsMinNORMTYPE, "NORMTYPE", ""},
        {dm.cdsNormsMinWQZ, "WQZ", "##0.00"},       {dm.cdsNormsMinDEBLEFOR_B, "DEBLEFOR_B", "##0.00"},
        {dm.cdsNormsMinLinkedSAMPLENUM, "SAMPLENUM", ""},
        {dm.cdsNormsMinLinkedDEBLEFOR_B, "DEBLEFOR_B", "##0.00"},
        {dm.cdsNormsFacPOS, "POS", ""},             {dm.cdsNormsFacFACTOR, "FACTOR", "###0.0000000"},
        {dm.cdsNormsFacCOLUMNNO, "COLUMNNO", ""},
    };
    // Each entry checks both the name and the display format; an empty format string is expected
    // for fields that show no number format.
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.field.name(), QLatin1String(f.name));
        EXPECT_EQ(f.field.displayFormat(), QLatin1String(f.format));
    }
}

TEST(TdmVsk, TextFieldsAreCutToTheirLengths)
{
    TdmVsk dm;
    dm.cdsNormChem.open();
    addSample(dm, QStringLiteral("1234567890ABCDEFG"), 50);
    // SAMPLENUM keeps 15 characters, so the 17-character number loses its last two.
    EXPECT_EQ(dm.cdsNormChemSAMPLENUM.toString(), QStringLiteral("1234567890ABCDE"));
    appendResult(dm, QStringLiteral("Meso-px"));
    EXPECT_EQ(dm.cdsNormsMinNORMTYPE.toString(), QStringLiteral("Meso-px"));
    // The result copies the number after it was cut, so it also holds 15 characters.
    EXPECT_EQ(dm.cdsNormsMinSAMPLENUM.toString(), QStringLiteral("1234567890ABCDE"));
    // Nothing ever fills GROUPNAME.
    const int groupName = 1;
    // GROUPNAME has no field object, so the test reads the store directly: the first record in
    // store order, column index 1.
    EXPECT_TRUE(dm.cdsNormsMin.store()->isNull(dm.cdsNormsMin.store()->order()[0], groupName));
}

TEST(TdmVsk, DeletingASampleLeavesItsDetailsWhichShowForTheNextSampleOfThatNumber)
{
    TdmVsk dm;
    dm.cdsNormChem.open();
    dm.buildLinkedResultsView();
    addSample(dm, QStringLiteral("X"), 50);
    writeCations(dm, 40);
    appendResult(dm, QStringLiteral("CIPW"));
    // Deleting the sample hides its cation record and linked result, but neither row is removed:
    // cdsNormsMin still counts one.
    dm.cdsNormChem.deleteRecord();
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 0);
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 0);
    EXPECT_EQ(dm.cdsNormsMin.recordCount(), 1);

    // A new sample with the same number X shows the old cation SI of 40, not its own SIO2 of 55,
    // and the old result reappears.
    addSample(dm, QStringLiteral("X"), 55);
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), 40.0);
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 1);
}

TEST(TdmVsk, DefinitionsWithEqualPositionsAreAllKeptInPositionOrder)
{
    TdmVsk dm;
    const auto add = [&dm](double pos, const char *required) {
        dm.cdsNormsFac.append();
        dm.cdsNormsFacPOS.setDouble(pos);
        dm.cdsNormsFacREQUIRED.setString(QLatin1String(required));
        dm.cdsNormsFac.post();
    };
    // The rows are added out of order, two of them at POS 1; reading them must give ascending POS,
    // with equal positions in the order they were added.
    add(2, "TIO2");
    add(1, "SIO2 first");
    add(0, "SAMPLENUM");
    add(1, "SIO2 again");
    QStringList order;
    for (dm.cdsNormsFac.first(); !dm.cdsNormsFac.eof(); dm.cdsNormsFac.next())
        order << dm.cdsNormsFacREQUIRED.toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("SAMPLENUM"), QStringLiteral("SIO2 first"),
                                  QStringLiteral("SIO2 again"), QStringLiteral("TIO2")}));
}

} // namespace
} // namespace vesk
