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
    dm.cdsNormsMinSAMPLENUM.setString(dm.cdsNormChemSAMPLENUM.toString());
    dm.cdsNormsMin.post();
}

TEST(TdmVsk, SamplesSharingANumberShareOneCationRecordAndOneResultsView)
{
    TdmVsk dm;
    dm.cdsNormChem.open();
    dm.buildLinkedResultsView();
    addSample(dm, QStringLiteral("A1"), 50);
    addSample(dm, QStringLiteral("B2"), 60);
    addSample(dm, QStringLiteral("A1"), 70);

    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next()) {
        writeCations(dm, dm.cdsNormChemSIO2.toDouble());
        appendResult(dm, QStringLiteral("CIPW"));
    }

    dm.cdsNormChem.first();
    EXPECT_EQ(dm.cdsNormsCat.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), 70.0); // the later sample overwrote it
    EXPECT_EQ(dm.cdsNormsCatSAMPLENUM.toString(), QStringLiteral("A1"));
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 2);
    dm.cdsNormChem.next();
    EXPECT_EQ(dm.cdsNormsCatSI.toDouble(), 60.0);
    EXPECT_EQ(dm.cdsNormsMinLinked.recordCount(), 1);
    EXPECT_EQ(dm.cdsNormsMinLinkedSAMPLENUM.toString(), QStringLiteral("B2"));
    EXPECT_EQ(dm.cdsNormsMin.recordCount(), 3);
}

} // namespace
} // namespace vesk
