/*
 * Writes .xlsx workbooks whose date cells (type d) hold ISO texts, then checks the text Workbook
 * shows for each under its number format, in the 1900 and the 1904 date system. dateCells builds
 * rows, custom number formats and cell formats in step from the cases, then patches the package
 * from minimalXlsx. entries[1] is the workbook part, entries[2] is its relationships part, and a
 * styles part is appended.
 */
#include "WorkbookTestSupport.h"

#include "platform/workbook/Workbook.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

struct DateCase
{
    const char *stored; // the cell's ISO text
    const char *format;
    const char *shown;
};

// A workbook whose sheet holds each case as a date cell in column A of its own row, under its
// own number format.
ZipEntries dateCells(const std::vector<DateCase> &cases, bool date1904)
{
    QByteArray rows;
    QByteArray formats;
    // XF 0 stays General, so case i uses XF i + 1 and format id i + 164, the first id past the
    // built-in ones.
    QByteArray cellFormats = "<xf numFmtId=\"0\"/>";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QByteArray row = QByteArray::number(static_cast<int>(i) + 1);
        const QByteArray style = QByteArray::number(static_cast<int>(i) + 1);
        const QByteArray id = QByteArray::number(static_cast<int>(i) + 164);
        rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\" s=\"" + style + "\" t=\"d\"><v>"
                + cases[i].stored + "</v></c></row>";
        formats += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + cases[i].format + "\"/>";
        cellFormats += "<xf numFmtId=\"" + id + "\"/>";
    }
    ZipEntries entries = minimalXlsx(
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>" + rows + "</sheetData></worksheet>");
    // Only the 1904 workbook gets a workbookPr, placed before the sheets.
    if (date1904)
        entries[1].second.replace("<sheets>", "<workbookPr date1904=\"1\"/><sheets>");
    // Links styles.xml from the workbook through its relationships part.
    entries[2].second.replace(
        "</Relationships>",
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/></Relationships>");
    entries.emplace_back("xl/styles.xml",
                         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                         "<numFmts>" + formats + "</numFmts><cellXfs>" + cellFormats
                             + "</cellXfs></styleSheet>");
    return entries;
}

// Date cells show as the date under their number format, counted in the workbook's date
// system; a text that is no date, or a date the system cannot count, shows as written.
TEST(XlsxLoader, DateCellsShowUnderTheirNumberFormat)
{
    // In the 1900 system 1900-02-28 is 59 and 1900-03-01 is 61, because serial 60 is kept for the
    // February 29, 1900 that never existed. 1899-12-31 counts as 0, and the day before cannot be
    // counted. The +01:00 offset does not shift the shown 13:45. Impossible days and hours and
    // non-ISO writing stay as written.
    const std::vector<DateCase> dates1900 = {
        {"2024-02-29", "yyyy-mm-dd", "2024-02-29"},
        {"2024-02-29T13:45:30", "yyyy-mm-dd hh:mm:ss", "2024-02-29 13:45:30"},
        {"2024-02-29T13:45:30.25Z", "hh:mm:ss.00", "13:45:30.25"},
        {"2024-02-29T13:45+01:00", "d mmm yyyy h:mm", "29 Feb 2024 13:45"},
        {"13:45:30", "h:mm:ss", "13:45:30"},
        {"2024-02-29T12:00:00", "General", "45351.5"},
        {"1900-01-01", "General", "1"},
        {"1900-02-28", "General", "59"},
        {"1900-03-01", "General", "61"},
        {"1899-12-31", "General", "0"},
        {"1899-12-30", "General", "1899-12-30"},
        {"2024-02-30", "General", "2024-02-30"},
        {"2024-02-29T25:00:00", "General", "2024-02-29T25:00:00"},
        {"29.02.2024", "General", "29.02.2024"},
    };
    // The 1904 system counts 1904-01-01 as 0, so 2024-02-29 is 1462 below its 1900 serial 45351.
    const std::vector<DateCase> dates1904 = {
        {"2024-02-29", "General", "43889"},
        {"2024-02-29T06:00:00", "yyyy-mm-dd hh:mm", "2024-02-29 06:00"},
        {"1904-01-01", "General", "0"},
        {"1903-12-31", "General", "1903-12-31"},
    };
    QTemporaryDir folder;
    for (const bool date1904 : {false, true}) {
        const std::vector<DateCase> &cases = date1904 ? dates1904 : dates1900;
        const QString path = folder.filePath(date1904 ? QStringLiteral("1904.xlsx")
                                                      : QStringLiteral("1900.xlsx"));
        writeZip(path, dateCells(cases, date1904));
        // The US English locale fixes the month name Feb and the decimal point.
        Workbook book(QLocale(QLocale::English, QLocale::UnitedStates));
        book.open(path);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].stored);
            // Case i sits in row i + 1 of column 1.
            EXPECT_EQ(book.displayedText(static_cast<int>(i) + 1, 1),
                      QString::fromUtf8(cases[i].shown));
        }
    }
}

} // namespace
} // namespace vesk::workbook::test
