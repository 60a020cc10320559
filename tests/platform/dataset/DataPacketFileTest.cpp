#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/Dataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A small table laid out like the column definitions.
Layout definitionsLayout()
{
    return {ColumnDef::number(QStringLiteral("POS")), ColumnDef::text(QStringLiteral("REQUIRED"), 10),
            ColumnDef::number(QStringLiteral("FACTOR"))};
}

const QByteArray EmptyDefinitions =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"POS\" fieldtype=\"r8\"/><FIELD attrname=\"REQUIRED\" fieldtype=\"string.uni\" "
    "WIDTH=\"20\"/><FIELD attrname=\"FACTOR\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA>"
    "<ROWDATA></ROWDATA></DATAPACKET>";

class DataPacketFile : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

TEST_F(DataPacketFile, AnEmptyTableIsWrittenExactly)
{
    Dataset table;
    table.setDefaultLayout(definitionsLayout());
    table.open();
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
    table.fieldByName(QStringLiteral("REQUIRED")).setString(QStringLiteral("A&\"\u00e9<"));
    table.post();
    table.append();
    table.fieldByName(QStringLiteral("FACTOR")).setDouble(0.1 + 0.2);
    table.post();
    table.saveToFile(path("t.xml"));

    const QByteArray expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"POS\" fieldtype=\"r8\"/><FIELD attrname=\"REQUIRED\" fieldtype=\"string.uni\" "
        "WIDTH=\"20\"/><FIELD attrname=\"FACTOR\" fieldtype=\"r8\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/>"
        "</METADATA><ROWDATA><ROW RowState=\"4\" POS=\"12.5\" REQUIRED=\"A&amp;&quot;&#233;&lt;\"/>"
        "<ROW RowState=\"4\" FACTOR=\"0.3\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(readAll(path("t.xml")), expected);

    Dataset loaded;
    loaded.loadFromFile(path("t.xml"));
    ASSERT_EQ(loaded.recordCount(), 2);
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("REQUIRED")).toString(), QStringLiteral("A&\"\u00e9<"));
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("POS")).toDouble(), 12.5);
    EXPECT_TRUE(loaded.fieldByName(QStringLiteral("FACTOR")).isNull());
}

} // namespace
} // namespace vesk
