/*
 * Tests the XML data-packet files of Dataset through saveToFile and loadFromFile, and
 * DataPacketReader and DataPacketWriter directly. Expected bytes are spelled out in full, pinning
 * down the header, field list, PARAMS change log and ROW attributes a save produces, how edits,
 * appends and deletions add row versions and RowState flags, and how a reload shows only the
 * newest version of each record. Faulty, damaged, cut and very large files check that a load
 * either succeeds whole or throws Error while the table keeps its rows, and failed saves check
 * that the old file stays. Each fixture test works in its own temporary folder.
 */
#include "platform/Error.h"
#include "platform/dataset/DataPacketReader.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/DataPacketWriter.h"
#include "platform/dataset/Dataset.h"

#include "support/FullDisk.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace vesk {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A failed open is recorded as a failure; the empty bytes returned then fail the comparison
    // that follows.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A small table laid out like the column definitions.
Layout definitionsLayout()
{
    // Two number columns around a text of length 10, which the file declares with WIDTH 20.
    return {ColumnDef::number(QStringLiteral("POS")), ColumnDef::text(QStringLiteral("REQUIRED"), 10),
            ColumnDef::number(QStringLiteral("FACTOR"))};
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two samples as an earlier run left them: no change logged yet, the second never calculated.
const QByteArray TwoSamples =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"SAMPLENUM\" fieldtype=\"string.uni\" WIDTH=\"30\"/>"
    "<FIELD attrname=\"SIO2\" fieldtype=\"r8\"/><FIELD attrname=\"TOTAL\" fieldtype=\"r8\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW SAMPLENUM=\"A\" SIO2=\"50\" TOTAL=\"99.5\"/>"
    "<ROW SAMPLENUM=\"B\" SIO2=\"60\"/></ROWDATA></DATAPACKET>";

// The sample table as the program declares it, with the fields that a file must carry.
void declareSampleFields(Dataset &table)
{
    // The declared length of 15 matches the file's WIDTH of 30, twice the length, as 10 gives 20
    // in definitionsLayout; the column types must match the file's or the load is refused.
    table.addField(ColumnDef::text(QStringLiteral("SAMPLENUM"), 15));
    table.addField(ColumnDef::number(QStringLiteral("SIO2")));
    table.addField(ColumnDef::number(QStringLiteral("TOTAL")));
}

QStringList samplesOf(Dataset &table)
{
    QStringList list;
    // Walks the table from its first record; a null SIO2 gives nothing after the '=', as in kept=.
    for (table.first(); !table.eof(); table.next()) {
        list << table.fieldByName(QStringLiteral("SAMPLENUM")).toString() + QLatin1Char('=')
                    + table.fieldByName(QStringLiteral("SIO2")).toString();
    }
    return list;
}

const QByteArray EmptyDefinitions =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"POS\" fieldtype=\"r8\"/><FIELD attrname=\"REQUIRED\" fieldtype=\"string.uni\" "
    "WIDTH=\"20\"/><FIELD attrname=\"FACTOR\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA>"
    "<ROWDATA></ROWDATA></DATAPACKET>";

class DataPacketFile : public ::testing::Test
{
protected:
    // Names a file inside the temporary folder, which is removed with the fixture.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

TEST_F(DataPacketFile, AnEmptyTableIsWrittenExactly)
{
    Dataset table;
    table.setDefaultLayout(definitionsLayout());
    table.open();
    // A table with no rows and no changes writes an empty PARAMS and an empty ROWDATA.
    table.saveToFile(path("empty.xml"));
    EXPECT_EQ(readAll(path("empty.xml")), EmptyDefinitions);
}

TEST_F(DataPacketFile, ASmallTableIsWrittenExactlyAndReadsBack)
{
    Dataset table;
    table.setDefaultLayout(definitionsLayout());
    table.open();
    table.append();
    table.fieldByName(QStringLiteral("POS")).setDouble(12.5);
    // Ampersand, quote, a non-ASCII letter and less-than: in the file each becomes an entity or a
    // numeric character reference.
    table.fieldByName(QStringLiteral("REQUIRED")).setString(QStringLiteral("A&\"\u00e9<"));
    table.post();
    table.append();
    // 0.1 + 0.2 is 0.30000000000000004, written to the file as 0.3.
    table.fieldByName(QStringLiteral("FACTOR")).setDouble(0.1 + 0.2);
    table.post();
    table.saveToFile(path("t.xml"));

    // Each appended row has RowState 4, and CHANGE_LOG holds triples, here 1 0 4 and 2 0 4 for
    // rows 1 and 2 appended with nothing replaced; null fields are left out of their ROW.
    const QByteArray expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"POS\" fieldtype=\"r8\"/><FIELD attrname=\"REQUIRED\" fieldtype=\"string.uni\" "
        "WIDTH=\"20\"/><FIELD attrname=\"FACTOR\" fieldtype=\"r8\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/>"
        "</METADATA><ROWDATA><ROW RowState=\"4\" POS=\"12.5\" REQUIRED=\"A&amp;&quot;&#233;&lt;\"/>"
        "<ROW RowState=\"4\" FACTOR=\"0.3\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(readAll(path("t.xml")), expected);

    Dataset loaded;
    loaded.loadFromFile(path("t.xml"));
    // The loaded table stands on its first record, so FACTOR, set only in the second, is null
    // there.
    ASSERT_EQ(loaded.recordCount(), 2);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("REQUIRED")).toString(), QStringLiteral("A&\"\u00e9<"));
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("POS")).toDouble(), 12.5);
    EXPECT_TRUE(loaded.fieldByName(QStringLiteral("FACTOR")).isNull());
}

TEST_F(DataPacketFile, AnEditAddsANewVersionAndOneChangeLogGroupAndLoadsOnce)
{
    writeAll(path("NormChem.xml"), TwoSamples);
    Dataset table;
    declareSampleFields(table);
    table.loadFromFile(path("NormChem.xml"));
    EXPECT_FALSE(table.fieldByName(QStringLiteral("TOTAL")).isNull());
    table.last();
    // B's ROW has no TOTAL attribute, so the field reads as null, not as zero.
    EXPECT_TRUE(table.fieldByName(QStringLiteral("TOTAL")).isNull()); // never calculated
    table.first();
    table.edit();
    table.fieldByName(QStringLiteral("SIO2")).setDouble(51.25);
    table.post();
    table.saveToFile(path("NormChem.xml"));

    // The edit keeps row 1 as the replaced version with RowState 1, leaves B as it was and appends
    // the new version as row 3 with RowState 8; the triple 3 1 8 says row 3 replaced row 1.
    const QByteArray expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"SAMPLENUM\" fieldtype=\"string.uni\" WIDTH=\"30\"/>"
        "<FIELD attrname=\"SIO2\" fieldtype=\"r8\"/><FIELD attrname=\"TOTAL\" fieldtype=\"r8\"/>"
        "</FIELDS><PARAMS CHANGE_LOG=\"3 1 8\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" SAMPLENUM=\"A\" SIO2=\"50\" TOTAL=\"99.5\"/>"
        "<ROW SAMPLENUM=\"B\" SIO2=\"60\"/>"
        "<ROW RowState=\"8\" SAMPLENUM=\"A\" SIO2=\"51.25\" TOTAL=\"99.5\"/>"
        "</ROWDATA></DATAPACKET>";
    EXPECT_EQ(readAll(path("NormChem.xml")), expected);

    // The changed sample shows once, with its new value, where it stood.
    Dataset reloaded;
    declareSampleFields(reloaded);
    reloaded.loadFromFile(path("NormChem.xml"));
    // The reload shows A once, with the new version's value, in row 1's position.
    EXPECT_EQ(samplesOf(reloaded), (QStringList{QStringLiteral("A=51.25"), QStringLiteral("B=60")}));

    // The log carries over: saving again unchanged writes the same file.
    reloaded.saveToFile(path("again.xml"));
    EXPECT_EQ(readAll(path("again.xml")), expected);
}

TEST_F(DataPacketFile, ChangeFlagsCombineForInsertedChangedAndDeletedRecords)
{
    Dataset table;
    declareSampleFields(table);
    table.open();
    table.append();
    table.fieldByName(QStringLiteral("SAMPLENUM")).setString(QStringLiteral("N"));
    table.post();
    table.edit();
    table.fieldByName(QStringLiteral("SIO2")).setDouble(1);
    table.post();
    table.append();
    table.fieldByName(QStringLiteral("SAMPLENUM")).setString(QStringLiteral("D"));
    table.post();
    table.deleteRecord();
    table.saveToFile(path("flags.xml"));

    const QByteArray text = readAll(path("flags.xml"));
    // The flags add up: N, appended then edited, keeps its replaced row as 4 + 1 = 5 and its new
    // version as 4 + 8 = 12; D, appended then deleted, is 4 + 2 = 6. The log reads 1 0 4 (N
    // added), 2 1 8 (row 2 replaces row 1), 3 0 4 (D added) and 3 0 2 (row 3 deleted).
    EXPECT_NE(text.indexOf("<ROW RowState=\"5\" SAMPLENUM=\"N\"/>"), -1);
    EXPECT_NE(text.indexOf("<ROW RowState=\"12\" SAMPLENUM=\"N\" SIO2=\"1\"/>"), -1);
    EXPECT_NE(text.indexOf("<ROW RowState=\"6\" SAMPLENUM=\"D\"/>"), -1);
    EXPECT_NE(text.indexOf("CHANGE_LOG=\"1 0 4 2 1 8 3 0 4 3 0 2\""), -1);

    Dataset reloaded;
    declareSampleFields(reloaded);
    reloaded.loadFromFile(path("flags.xml"));
    // Neither the deleted D nor N's replaced version shows after a reload.
    EXPECT_EQ(samplesOf(reloaded), (QStringList{QStringLiteral("N=1")}));
}

TEST_F(DataPacketFile, AUtf8HeaderMakesTheTextUtf8)
{
    QByteArray packet = TwoSamples;
    // With the declaration, raw bytes in an attribute are read as UTF-8; the expected text has
    // them read as the same letter as the numeric reference beside them.
    packet.replace("standalone=\"yes\"", "encoding=\"UTF-8\" standalone=\"yes\"");
    packet.replace("SAMPLENUM=\"A\"", "SAMPLENUM=\"\xc3\xa9&#233;\"");
    writeAll(path("utf8.xml"), packet);
    Dataset table;
    table.loadFromFile(path("utf8.xml"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("SAMPLENUM")).toString(), QStringLiteral("\u00e9\u00e9"));

    // A byte-order mark says the same without the declaration.
    packet.replace(" encoding=\"UTF-8\"", "");
    writeAll(path("bom.xml"), "\xEF\xBB\xBF" + packet);
    table.loadFromFile(path("bom.xml"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("SAMPLENUM")).toString(), QStringLiteral("\u00e9\u00e9"));
}

TEST_F(DataPacketFile, AnOverLongTextIsCutBeforeACharacterItWouldSplit)
{
    // SAMPLENUM holds 15 units; the 15th and 16th here are one character (U+1D4D0).
    QByteArray packet = TwoSamples;
    // The 14 letters fill units 1 to 14 and the referenced character takes units 15 and 16, so
    // keeping 15 units would split it; the text stops after N instead.
    packet.replace("SAMPLENUM=\"A\"", "SAMPLENUM=\"ABCDEFGHIJKLMN&#120016;\"");
    writeAll(path("long.xml"), packet);
    Dataset table;
    table.loadFromFile(path("long.xml"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("SAMPLENUM")).toString(),
              QStringLiteral("ABCDEFGHIJKLMN"));
}

TEST_F(DataPacketFile, AFaultyFileIsRefusedAndTheTableKeepsWhatItHeld)
{
    // Each variant changes one part of TwoSamples: a declared column dropped, SIO2 made a text
    // column, and a log triple naming row 7 in a file of two rows.
    QByteArray withoutTotal = TwoSamples;
    withoutTotal.replace("<FIELD attrname=\"TOTAL\" fieldtype=\"r8\"/>", "");
    QByteArray wrongType = TwoSamples;
    wrongType.replace("attrname=\"SIO2\" fieldtype=\"r8\"", "attrname=\"SIO2\" fieldtype=\"string.uni\" WIDTH=\"8\"");
    QByteArray badLog = TwoSamples;
    badLog.replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"7 1 8\"/>");
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"foreign", "<?xml version=\"1.0\"?><html><body/></html>", "not a data packet"},
        {"empty", "", "not a data packet"},
        {"truncated", TwoSamples.left(TwoSamples.size() - 30), "cut short"},
        {"cut in a tag", TwoSamples.left(200), "cut short"},
        {"missing column", withoutTotal, "TOTAL"},
        {"wrong type", wrongType, "SIO2"},
        {"bad change log", badLog, "change log"},
        {"text outside tags", QByteArray(TwoSamples).replace("<ROWDATA>", "<ROWDATA>junk"), "unexpected text"},
        {"infinity", QByteArray(TwoSamples).replace("SIO2=\"60\"", "SIO2=\"-INF\""),
         "the value of SIO2 in row 2 is not a finite number"},
        {"nan", QByteArray(TwoSamples).replace("TOTAL=\"99.5\"", "TOTAL=\"nan\""), "TOTAL in row 1"},
        {"beyond a double", QByteArray(TwoSamples).replace("SIO2=\"50\"", "SIO2=\"1E999\""), "not a finite"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path("bad.xml"), c.bytes);
        Dataset table;
        declareSampleFields(table);
        table.open();
        table.append();
        // A record already in the table, so that after the refused load it can be seen that the
        // table still holds it and is still open.
        table.fieldByName(QStringLiteral("SAMPLENUM")).setString(QStringLiteral("kept"));
        table.post();
        try {
            table.loadFromFile(path("bad.xml"));
            // Reached only when no Error was thrown.
            ADD_FAILURE() << "the load should fail";
        } catch (const Error &error) {
            // The message must name the file and, per case, the column, the row or the kind of
            // fault.
            EXPECT_TRUE(error.message().contains(path("bad.xml"))) << error.what();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << error.what();
        }
        EXPECT_TRUE(table.isActive());
        EXPECT_EQ(samplesOf(table), (QStringList{QStringLiteral("kept=")}));
    }
}

TEST_F(DataPacketFile, AFailedSaveNamesTheFileAndTheSystemsReasonAndLeavesTheOldOne)
{
    // onSmallDisk runs the check on a small filesystem and gives back nothing when it cannot set
    // one up, which skips the test; the string returned reports both whether the message matched
    // and whether the old file kept its bytes.
    const auto result = test::onSmallDisk([](const QString &folder) {
        const QString file = folder + QStringLiteral("/NormChem.xml");
        writeAll(file, TwoSamples);
        Dataset table;
        declareSampleFields(table);
        table.loadFromFile(file);
        // The 200 added rows give the save far more to write than the two-sample file holds.
        for (int i = 0; i < 200; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("SIO2")).setDouble(i);
            table.post();
        }
        if (!test::fillDisk(folder, 100))
            return std::string("could not fill the disk");
        const QString message = test::thrownMessage([&] { table.saveToFile(file); });
        // The message is Cannot save, the quoted path and the system's reason for a full disk.
        const QString expected = QStringLiteral("Cannot save \"%1\": %2").arg(file, test::systemReason(ENOSPC));
        return std::string(message == expected ? "reported" : qPrintable(message))
               + (readAll(file) == TwoSamples ? ", old file kept" : ", old file lost");
    });
    if (!result)
        GTEST_SKIP() << "no private mount namespace with a tmpfs can be set up here";
    EXPECT_EQ(*result, "reported, old file kept");

    Dataset table;
    declareSampleFields(table);
    table.open();
    // A folder that does not exist gives the system's reason for a missing path.
    const QString missingFolder = m_dir.filePath(QStringLiteral("nowhere/NormChem.xml"));
    EXPECT_EQ(test::thrownMessage([&] { table.saveToFile(missingFolder); }),
              QStringLiteral("Cannot save \"%1\": %2").arg(missingFolder, test::systemReason(ENOENT)));
}

TEST_F(DataPacketFile, AValueThatIsNotFiniteIsNeverWrittenAndTheOldFileStays)
{
    writeAll(path("NormChem.xml"), TwoSamples);
    Dataset table;
    declareSampleFields(table);
    table.loadFromFile(path("NormChem.xml"));
    table.last();
    table.edit();
    table.fieldByName(QStringLiteral("TOTAL")).setDouble(std::numeric_limits<double>::infinity());
    table.post();
    // B is stored row 2, so its edited version is stored row 3, the row the message names; the
    // file on disk keeps its old bytes.
    EXPECT_EQ(test::thrownMessage([&] { table.saveToFile(path("NormChem.xml")); }),
              QStringLiteral("Cannot save \"%1\": the value of TOTAL in stored row 3 is not a finite number")
                  .arg(path("NormChem.xml")));
    EXPECT_EQ(readAll(path("NormChem.xml")), TwoSamples);
}

// A Calculate writes every TOTAL again; one that the file would store as it stands must not
// add a version of the sample at each session.
TEST_F(DataPacketFile, ANumberChangedOnlyBeyondTheStoredDigitsLogsNoChange)
{
    QByteArray packet = TwoSamples;
    packet.replace("TOTAL=\"99.5\"", "TOTAL=\"0.3\"");
    writeAll(path("NormChem.xml"), packet);
    Dataset table;
    declareSampleFields(table);
    table.loadFromFile(path("NormChem.xml"));
    const double computed = 0.1 + 0.2; // 0.30000000000000004, written as 0.3
    ASSERT_NE(computed, 0.3);
    table.edit();
    table.fieldByName(QStringLiteral("TOTAL")).setDouble(computed);
    table.post();
    // The new TOTAL's written form equals the stored 0.3, so the post logs no change and the save
    // writes the same bytes.
    EXPECT_EQ(table.changeCount(), 0);
    EXPECT_EQ(table.fieldByName(QStringLiteral("TOTAL")).toDouble(), computed); // kept exactly
    table.saveToFile(path("NormChem.xml"));
    EXPECT_EQ(readAll(path("NormChem.xml")), packet);

    // A difference in the sixteenth digit is a change.
    table.edit();
    table.fieldByName(QStringLiteral("TOTAL")).setDouble(0.3000000000000001);
    table.post();
    // 0.3000000000000001 is written differently from 0.3, so this post counts as a change.
    EXPECT_EQ(table.changeCount(), 1);
}

TEST_F(DataPacketFile, ColumnsNamedWithAmpersandsOrNonAsciiLettersReadBackAfterSeveralSaves)
{
    const QStringList names{QStringLiteral("Fe&Mg"), QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u03a3<\"'")};
    Dataset table;
    table.setDefaultLayout({ColumnDef::number(names[0]), ColumnDef::text(names[1], 10),
                            ColumnDef::number(names[2])});
    table.open();
    table.append();
    table.fieldByName(names[0]).setDouble(1.5);
    table.fieldByName(names[1]).setString(QStringLiteral("x&\u00e9"));
    table.fieldByName(names[2]).setDouble(-2);
    table.post();
    // Each round saves the table, loads the file into a fresh dataset, edits there and saves
    // again, then reloads the table from that file: in round 1 the loaded copy sets 3.0, which
    // round 2 expects as 1.5 times 2.
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        table.saveToFile(path("names.xml"));
        Dataset loaded;
        loaded.loadFromFile(path("names.xml"));
        ASSERT_EQ(loaded.recordCount(), 1);
        EXPECT_EQ(loaded.fieldByName(names[0]).toDouble(), 1.5 * save);
        EXPECT_EQ(loaded.fieldByName(names[1]).toString(), QStringLiteral("x&\u00e9"));
        EXPECT_EQ(loaded.fieldByName(names[2]).toDouble(), -2);
        // The next round starts from what was loaded, with one more change.
        loaded.edit();
        loaded.fieldByName(names[0]).setDouble(1.5 * (save + 1));
        loaded.post();
        loaded.saveToFile(path("names.xml"));
        table.loadFromFile(path("names.xml"));
    }
}

// A file of several megabytes is read in pieces: rows and the long change log cross the
// pieces' ends and must read back exactly, so that saving again writes the same bytes.
TEST_F(DataPacketFile, ALargeFileReadsBackExactlyAcrossThePiecesItIsReadIn)
{
    Dataset table;
    table.setDefaultLayout(definitionsLayout());
    table.open();
    const int records = 120000;
    for (int i = 0; i < records; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("POS")).setDouble(i / 7.0);
        table.fieldByName(QStringLiteral("REQUIRED")).setString(QStringLiteral("R\u00e9&%1").arg(i % 1000));
        table.post();
    }
    table.saveToFile(path("large.xml"));
    const QByteArray written = readAll(path("large.xml"));
    // More than 4 MiB, so the reader must go through several pieces.
    ASSERT_GT(written.size(), 4 << 20);

    Dataset loaded;
    loaded.loadFromFile(path("large.xml"));
    ASSERT_EQ(loaded.recordCount(), records);
    int i = 0;
    for (loaded.first(); !loaded.eof(); loaded.next(), ++i) {
        // Each POS is compared with what its written text reads back as, since the file stores i /
        // 7.0 with a limited number of digits.
        if (loaded.fieldByName(QStringLiteral("POS")).toDouble() != DataPacketText::parseNumber(DataPacketText::formatNumber(i / 7.0))
            || loaded.fieldByName(QStringLiteral("REQUIRED")).toString() != QStringLiteral("R\u00e9&%1").arg(i % 1000)) {
            ADD_FAILURE() << "record " << i << " reads back changed";
            break;
        }
    }
    loaded.saveToFile(path("again.xml"));
    EXPECT_TRUE(readAll(path("again.xml")) == written);

    // One tag longer than several pieces: a table property of megabytes.
    QByteArray longProperty;
    // Repeats the numbers 0 to 24 with spaces until the text passes 6 MiB, so one tag spans
    // several pieces.
    for (int column = 0; longProperty.size() < (6 << 20); column = (column + 1) % 25)
        longProperty += QByteArray::number(column) + ' ';
    const QByteArray params = QByteArray("<PARAMS DEFAULT_ORDER=\"") + longProperty.trimmed() + QByteArray("\"/>");
    QByteArray packet = TwoSamples;
    packet.replace(QByteArray("<PARAMS/>"), params);
    writeAll(path("property.xml"), packet);
    Dataset withProperty;
    withProperty.loadFromFile(path("property.xml"));
    EXPECT_EQ(samplesOf(withProperty), (QStringList{QStringLiteral("A=50"), QStringLiteral("B=60")}));
    withProperty.saveToFile(path("property-again.xml"));
    // The long property is written back byte for byte.
    EXPECT_TRUE(readAll(path("property-again.xml")) == packet);
}

// A hand-edited or damaged log that our writer never makes: the first half of the rows are
// each replaced by the same row, which starts a chain of versions through the second half;
// with `loop` the chain's last row is replaced by its first again.
QByteArray mergedChainPacket(int rows, bool loop)
{
    QByteArray log;
    QByteArray data;
    // For rows = 4 without loop: rows 1 and 2 get RowState 1 and the triples 3 1 8 and 3 2 8, row
    // 3 gets 9 and 4 3 8, and row 4 gets 8; with loop, row 4 also gets 9 and the log ends with 3 4
    // 8.
    const int half = rows / 2;
    for (int row = 1; row <= rows; ++row) {
        const int state = row <= half ? 1 : (row < rows || loop ? 9 : 8);
        data += "<ROW RowState=\"" + QByteArray::number(state) + "\" SAMPLENUM=\"A\" SIO2=\""
                + QByteArray::number(row) + "\"/>";
        if (row <= half)
            log += QByteArray::number(half + 1) + ' ' + QByteArray::number(row) + " 8 ";
        else if (row < rows)
            log += QByteArray::number(row + 1) + ' ' + QByteArray::number(row) + " 8 ";
    }
    if (loop)
        log += QByteArray::number(half + 1) + ' ' + QByteArray::number(rows) + " 8";
    // Everything of TwoSamples before PARAMS: the header and the field list.
    const QByteArray head = TwoSamples.left(TwoSamples.indexOf("<PARAMS/>"));
    return head + QByteArray("<PARAMS CHANGE_LOG=\"") + log.trimmed()
           + QByteArray("\"/></METADATA><ROWDATA>") + data + QByteArray("</ROWDATA></DATAPACKET>");
}

// Such a log costs time in proportion to its length (the bench measures it); it loads showing
// the chain's newest version.
TEST_F(DataPacketFile, ManyRowsLeadingIntoOneLongChainOfVersionsLoadAsOneRecord)
{
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "with a loop" : "without a loop");
        writeAll(path("chain.xml"), mergedChainPacket(80000, loop));
        Dataset table;
        declareSampleFields(table);
        table.loadFromFile(path("chain.xml"));
        if (loop) {
            // Every version is an earlier one: nothing is left to show.
            EXPECT_EQ(table.recordCount(), 0);
        } else {
            ASSERT_EQ(table.recordCount(), 1);
            // Without the loop, row 80000, the chain's last version, is the one shown.
            EXPECT_EQ(table.fieldByName(QStringLiteral("SIO2")).toDouble(), 80000);
        }
    }
}

TEST_F(DataPacketFile, ATableNeverOpenedWritesNothing)
{
    writeAll(path("NormsFac.xml"), EmptyDefinitions);
    Dataset table;
    table.setDefaultLayout(definitionsLayout());
    // The table was never opened, so the save leaves the file as it was.
    table.saveToFile(path("NormsFac.xml"));
    EXPECT_EQ(readAll(path("NormsFac.xml")), EmptyDefinitions);
}

// Outside files can hold anything: every cut and every damaged byte of a packet either loads
// or is refused with an error, never anything worse.
TEST(DataPacketReader, DamagedPacketsLoadOrAreRefused)
{
    QByteArray packet = TwoSamples;
    // The same shape as a file after one edit: row 3, with a numeric reference, an entity and a
    // small exponent, replaces row 1.
    packet.replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"3 1 8\"/>");
    packet.replace("</ROWDATA>", "<ROW RowState=\"8\" SAMPLENUM=\"&#233;&amp;\" SIO2=\"1E-7\"/></ROWDATA>");
    packet.replace("<ROW SAMPLENUM=\"A\"", "<ROW RowState=\"1\" SAMPLENUM=\"A\"");
    // Two records show: the new version of A and B.
    ASSERT_EQ(DataPacketReader::parse(packet)->recordCount(), 2);

    // Only Error is caught; any other exception leaves the lambda and fails the test, and a crash
    // stops it.
    const auto loadsOrFails = [](const QByteArray &bytes) {
        try {
            DataPacketReader::parse(bytes);
        } catch (const Error &) {
            return;
        }
    };
    // Every proper prefix, the empty one included, is incomplete and must be refused.
    for (qsizetype cut = 0; cut < packet.size(); ++cut)
        EXPECT_THROW(DataPacketReader::parse(packet.left(cut)), Error) << "cut at " << cut;
    for (qsizetype at = 0; at < packet.size(); ++at) {
        // Each byte in turn is replaced by a markup sign, a space, a letter, a digit, a zero byte
        // or a high byte; the result may load or be refused.
        for (char c : {'<', '>', '"', '&', ';', '/', ' ', 'x', '9', '\0', '\xff'}) {
            QByteArray damaged = packet;
            damaged[at] = c;
            loadsOrFails(damaged);
        }
    }
}

TEST(DataPacketReader, RowsOfATableWithoutColumnsReadWriteAndReadBack)
{
    // A hand-edited file may list no fields at all; its rows are empty, not an error.
    const QByteArray packet = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                              "<METADATA><FIELDS></FIELDS><PARAMS/></METADATA>"
                              "<ROWDATA><ROW POS=\"\"></ROW><ROW/></ROWDATA></DATAPACKET>";
    // The POS attribute names no declared field and is still accepted; both rows read as empty
    // records.
    const auto store = DataPacketReader::parse(packet);
    ASSERT_EQ(store->recordCount(), 2);
    // toPacket gives the bytes as a std::string, turned back into a QByteArray for the second
    // parse.
    const std::string written = DataPacketWriter::toPacket(*store);
    const auto again = DataPacketReader::parse(QByteArray(written.data(), static_cast<qsizetype>(written.size())));
    EXPECT_EQ(again->recordCount(), 2);
    EXPECT_EQ(again->columnCount(), 0);
}

} // namespace
} // namespace vesk
