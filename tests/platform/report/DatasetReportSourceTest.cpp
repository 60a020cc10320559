/*
 * Tests DatasetReportSource, which presents a Dataset as a ReportSource, by exporting a small
 * results table through TemplateReport and reading the written cells back. The fixture gives the
 * dataset a default layout of four columns but adds field objects for only three of them, then
 * opens it and appends three records. exportWith builds a one-row template with one shared-string
 * cell per tag and runs the report into out.xlsx.
 */
#include "platform/report/DatasetReportSource.h"

#include "XlsxFixture.h"
#include "platform/Error.h"
#include "platform/dataset/Dataset.h"
#include "platform/report/TemplateReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::report::test {
namespace {

// A results-like table: GROUPNAME is a column of the layout without a field object.
class DatasetReportSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table.setDefaultLayout({ColumnDef::text(QStringLiteral("NORMTYPE"), 7),
                                  ColumnDef::text(QStringLiteral("GROUPNAME"), 20),
                                  ColumnDef::text(QStringLiteral("SAMPLENUM"), 15),
                                  ColumnDef::number(QStringLiteral("QZ"))});
        // GROUPNAME is left out here, so it exists only in the layout;
        // LayoutColumnWithoutFieldObjectIsUnknown depends on that.
        for (const char *name : {"NORMTYPE", "SAMPLENUM", "QZ"}) {
            const ColumnDef column = std::string_view(name) == "QZ"
                                         ? ColumnDef::number(QString::fromLatin1(name))
                                         : ColumnDef::text(QString::fromLatin1(name), 15);
            m_table.addField(column);
        }
        m_table.open();
        appendResult(QStringLiteral("Meso-hb"), QStringLiteral("B-7"), 12.5);
        appendResult(QStringLiteral("CIPW"), QStringLiteral("A-1"), 0.25);
        // The third record sets only NORMTYPE, leaving SAMPLENUM and QZ null.
        m_table.append();
        m_table.fieldByName(QStringLiteral("NORMTYPE")).setString(QStringLiteral("CIPW"));
        m_table.post();
    }

    void appendResult(const QString &norm, const QString &sample, double quartz)
    {
        m_table.append();
        m_table.fieldByName(QStringLiteral("NORMTYPE")).setString(norm);
        m_table.fieldByName(QStringLiteral("SAMPLENUM")).setString(sample);
        m_table.fieldByName(QStringLiteral("QZ")).setDouble(quartz);
        m_table.post();
    }

    void exportWith(const std::vector<std::string> &tags)
    {
        // Cell i goes in column 'A' + i and holds shared string i, that is the i-th tag handed to
        // writeWorkbook; this works for at most 26 tags.
        std::string row = "<row r=\"1\">";
        for (std::size_t i = 0; i < tags.size(); ++i)
            row += "<c r=\"" + std::string(1, static_cast<char>('A' + i)) + "1\" t=\"s\"><v>"
                   + std::to_string(i) + "</v></c>";
        writeWorkbook(m_dir.filePath(QStringLiteral("t.xlsx")), {{"Results", row + "</row>", ""}},
                      tags);
        const DatasetReportSource source(m_table);
        TemplateReport report(true);
        report.addTable(QStringLiteral("cdsNormsMin"), source);
        report.run(m_dir.filePath(QStringLiteral("t.xlsx")), output());
    }

    QString output() const { return m_dir.filePath(QStringLiteral("out.xlsx")); }

    Dataset m_table;
    QTemporaryDir m_dir;
};

TEST_F(DatasetReportSourceTest, RecordsAreExportedInTableOrderWithTheirTypes)
{
    exportWith({"<#cdsNormsMin.NORMTYPE>", "<#cdsNormsMin.SAMPLENUM>", "<#cdsNormsMin.QZ>"});
    const auto cells = cellsOf(readEntry(output(), "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(cells.at("A1").value, "Meso-hb");
    EXPECT_EQ(cells.at("B1").value, "B-7");
    // An empty type attribute marks a number cell, so QZ was exported as a number, not as text.
    EXPECT_EQ(cells.at("C1").type, "");
    EXPECT_EQ(cells.at("C1").value, "12.5");
    EXPECT_EQ(cells.at("A2").value, "CIPW");
    EXPECT_EQ(cells.at("C2").value, "0.25");
    EXPECT_EQ(cells.at("B3").value, ""); // nulls stay empty
    EXPECT_EQ(cells.at("C3").value, "");
    // Three records fill rows 1 to 3 and nothing lies below them.
    EXPECT_EQ(cells.count("A4"), 0u);
}

TEST_F(DatasetReportSourceTest, LayoutColumnWithoutFieldObjectIsUnknown)
{
    // A tag naming a column that has no field object must be refused with an Error, not exported
    // as empty.
    EXPECT_THROW(exportWith({"<#cdsNormsMin.GROUPNAME>"}), Error);
}

} // namespace
} // namespace vesk::report::test
