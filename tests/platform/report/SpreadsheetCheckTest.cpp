// The exported workbooks opened by another spreadsheet program: LibreOffice converts them to
// CSV, which shows what a user sees (formats applied, formulas recalculated).
#include "platform/report/TemplateReport.h"

#include "MemoryTable.h"
#include "XlsxFixture.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::report::test {
namespace {

// The results table's layout: three texts, then the result values.
const char *const kResultFields =
    "QZ CO Z OR PL PLAB PLAN LC NE KP HL TH AC NS KS WO DI DIWO DIEN DIFS HY HYEN HYFS OL OLFO "
    "OLFA CS MT CM IL HM SP PF RU AP FL PY CC BI HO HOACT HOED HORI SPNL SALIC FEMIC TOTAL ANPL "
    "FAOL ENHY WQZ WCO WZ WOR WPL WPLAB WPLAN WLC WNE WKP WHL WTH WAC WNS WKS WWO WDI WDIWO WDIEN "
    "WDIFS WHY WHYEN WHYFS WOL WOLFO WOLFA WCS WMT WCM WIL WHM WSP WPF WRU WAP WFL WPY WCC WBI WHO "
    "WHOACT WHOED WHORI WSPNL WANPL WFAOL WENHY WSALIC WFEMIC WTOTAL QZABORTQZ QZABORTAB QZABORTOR "
    "QZABORWTQZ QZABORWTAB QZABORWTOR QZNEKPTQZ QZNEKPTNE QZNEKPTKP QZNEKPWTQZ QZNEKPWTNE "
    "QZNEKPWTKP ORABANTAN ORABANTOR ORABANTAB ORABANWTAN ORABANWTAB ORABANWTOR WAFMA WAFMF WAFMM "
    "AFMA AFMF AFMM WAGPAITIC AGPAITIC WFEMGRAT FEMGRAT WALKRAT ALKRAT OXIDRAT WOXIDRAT WRIGHTSALK "
    "TOTALALK DIFFIND WDIFFIND WATSONM R1 R2 CHEMINDALT ROSKOR_D1 ROSKOR_D2 ROSKOR_D3 ROSKOR_D4 "
    "PERALUMIND DEBLEFOR_A DEBLEFOR_B";

// One CSV line as LibreOffice writes it: cells holding a comma or a quote are quoted.
QStringList csvCells(const QString &line)
{
    // Starting with one empty cell means an empty line gives one empty cell and a trailing comma
    // gives a trailing empty cell.
    QStringList cells{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        // Inside quotes a doubled quote is one literal quote and both characters are consumed; any
        // other quote only opens or closes a quoted stretch. Example: "a""b",c gives the cells a"b
        // and c.
        if (ch == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cells.last() += ch;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (ch == QLatin1Char(',') && !quoted) {
            cells.append(QString());
        } else {
            cells.last() += ch;
        }
    }
    return cells;
}

class SpreadsheetCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Skipping instead of failing lets the suite pass where LibreOffice is absent; these
        // checks then run only where soffice is found on the PATH.
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed";
    }

    // The first sheet of a workbook as CSV lines, cells split at the commas.
    std::vector<QStringList> convertedRows(const QString &workbook)
    {
        QProcess soffice;
        // LibreOffice shows numbers in the locale it runs under: the expected texts are those
        // of the C locale (a decimal point), whatever the locale of the test.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        soffice.setProcessEnvironment(environment);
        // The -env:UserInstallation option gives LibreOffice a profile inside the temporary
        // folder, so the conversion neither uses nor changes the user's own profile.
        soffice.start(m_soffice,
                      {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       // comma, double quote, UTF-8, ..., cells as shown (formats applied)
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"), QStringLiteral("--outdir"), m_dir.path(), workbook});
        // Waits up to three minutes; a timeout is recorded as a failure, but the test still looks
        // for the CSV.
        EXPECT_TRUE(soffice.waitForFinished(180000));
        // The CSV lands in the output folder under the workbook's name with .csv; every workbook
        // here already lies in that folder, so swapping the suffix gives its path.
        QString csvPath = workbook;
        csvPath.replace(QStringLiteral(".xlsx"), QStringLiteral(".csv"));
        QFile csv(csvPath);
        // If no CSV appeared, LibreOffice's standard error is shown to explain why.
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
        std::vector<QStringList> rows;
        // Trimming also drops a carriage return before each newline, and blank lines are skipped,
        // so the rows hold only real cells.
        for (const QByteArray &line : csv.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                rows.push_back(csvCells(QString::fromUtf8(line.trimmed())));
        }
        return rows;
    }

    QString m_soffice;
    QTemporaryDir m_dir;
};

TEST_F(SpreadsheetCheckTest, ResultsTemplateShowsEveryRecordWithTwoDecimals)
{
    // Three text fields first, then one numeric field per code, in the order of kResultFields.
    std::vector<MemoryTable::Field> fields = {{QStringLiteral("NORMTYPE"), false},
                                              {QStringLiteral("GROUPNAME"), false},
                                              {QStringLiteral("SAMPLENUM"), false}};
    const QStringList codes = QString::fromLatin1(kResultFields).split(QLatin1Char(' '));
    for (const QString &code : codes)
        fields.push_back({code, true});
    MemoryTable table(fields);
    const char *norms[] = {"CIPW", "Meso-px", "CIPW"};
    for (int record = 0; record < 3; ++record) {
        // GROUPNAME is null in every record.
        std::vector<QVariant> values = {QString::fromLatin1(norms[record]), QVariant(),
                                        QStringLiteral("BAS-%1").arg(record + 1)};
        for (int field = 0; field < codes.size(); ++field)
            values.push_back(record * 100.0 + field / 8.0);
        table.append(values);
    }

    const QString output = m_dir.filePath(QStringLiteral("results.xlsx"));
    TemplateReport report(true);
    report.addTable(QStringLiteral("cdsNormsMin"), table);
    report.run(QStringLiteral(VESK_SOURCE_DIR "/resources/vsk_normresults.xlsx"), output);

    const std::vector<QStringList> rows = convertedRows(output);
    // One heading row and one row per record.
    ASSERT_EQ(rows.size(), 4u);
    // Column 0 is NORMTYPE and column 1 SAMPLENUM (this template shows no GROUPNAME column); from
    // column 2 each column k shows the code at index k - 2, so column 148 holds field 146.
    ASSERT_EQ(rows[0].size(), 149);
    EXPECT_TRUE(rows[0][2].endsWith(QStringLiteral("(QZ)")));
    EXPECT_TRUE(rows[0][148].endsWith(QStringLiteral("(DEBLEFOR_B)")));
    for (int record = 0; record < 3; ++record) {
        SCOPED_TRACE(record);
        const QStringList &row = rows[static_cast<std::size_t>(record) + 1];
        ASSERT_EQ(row.size(), 149);
        EXPECT_EQ(row[0], QString::fromLatin1(norms[record]));
        EXPECT_EQ(row[1], QStringLiteral("BAS-%1").arg(record + 1));
        EXPECT_EQ(row[2], QString::number(record * 100.0, 'f', 2));
        EXPECT_EQ(row[3], QString::number(record * 100.0 + 0.125, 'f', 2));
        // Record 2 here is 200 + 146 / 8 = 218.25, shown with two decimals as the template's
        // format asks.
        EXPECT_EQ(row[148], QString::number(record * 100.0 + 146 / 8.0, 'f', 2));
    }
}

TEST_F(SpreadsheetCheckTest, TotalsBelowTheRecordsAreRecalculated)
{
    const QString templatePath = m_dir.filePath(QStringLiteral("template.xlsx"));
    // A1 holds the NAME tag, B1 the QZ tag with style 1, A2 "Total" and B2 SUM(B1:B1) with a stale
    // cached 9; a merge C2:D2 sits in the total row.
    writeWorkbook(templatePath,
                  {{"Results",
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\" t=\"s\"><v>1</v></c></row>"
                    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" s=\"1\"><f>SUM(B1:B1)</f><v>9</v></c></row>",
                    "<mergeCells count=\"1\"><mergeCell ref=\"C2:D2\"/></mergeCells>"}},
                  {"<#t.NAME>", "<#t.QZ>", "Total"});
    MemoryTable table({{QStringLiteral("NAME"), false}, {QStringLiteral("QZ"), true}});
    table.append({QStringLiteral("a"), 1.25});
    table.append({QStringLiteral("b"), 2.5});
    table.append({QStringLiteral("c"), QVariant()});
    const QString output = m_dir.filePath(QStringLiteral("totals.xlsx"));
    TemplateReport report(true);
    report.addTable(QStringLiteral("t"), table);
    report.run(templatePath, output);

    const std::vector<QStringList> rows = convertedRows(output);
    // Three record rows from the one tagged row, then the total, moved down by two.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({QStringLiteral("a"), QStringLiteral("1.25")}));
    // 2.5 appears as 2.50, so the format of B1's style reaches every record row.
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({QStringLiteral("b"), QStringLiteral("2.50")}));
    // A null value leaves the cell empty rather than writing 0.
    EXPECT_EQ(rows[2].mid(0, 2), QStringList({QStringLiteral("c"), QString()}));
    // 1.25 + 2.5 = 3.75 only if SUM has grown to B1:B3 and LibreOffice recalculated it; the stale
    // 9 would show otherwise.
    EXPECT_EQ(rows[3].mid(0, 2), QStringList({QStringLiteral("Total"), QStringLiteral("3.75")}));
}

} // namespace
} // namespace vesk::report::test
