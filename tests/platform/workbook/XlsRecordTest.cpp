/*
 * Builds a one-sheet .xls workbook stream by hand, writes it into a compound file and checks what
 * the .xls loader reads from each kind of record. The helpers assemble record bodies: cellHead
 * gives the row, column and XF index that begin every cell record, and formulaResult wraps an
 * eight-byte result. Rows and columns in the records count from 0, while cellAt, rowAt and widthOf
 * count from 1, so the record for row 0, column 0 is expected at 1,1.
 */
#include "BiffTestStream.h"
#include "WorkbookTestSupport.h"

#include "platform/workbook/WorkbookData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk::workbook::test {
namespace {

QByteArray cellHead(int row, int column, int xf)
{
    return le16(row) + le16(column) + le16(xf);
}

// Writes each UTF-16 code unit of text as two bytes through le16, with no length or flag byte, as
// the 16-bit tail of a shared string needs.
QByteArray utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

QByteArray formulaResult(int row, int column, const QByteArray &result)
{
    // After the result come two zero bytes, four zero bytes and a zero formula length, so the
    // record carries no formula tokens.
    return cellHead(row, column, 0) + result + le16(0) + le32(0) + le16(0);
}

QByteArray specialResult(int type, int value)
{
    // Eight bytes hold the type at offset 0, the value at offset 2 and 0xFF in the last two bytes,
    // which marks a typed result instead of a double. The expected table reads types 0 to 3 as a
    // string in the next record, a Boolean, an error and an empty text.
    QByteArray bytes(8, '\0');
    bytes[0] = static_cast<char>(type);
    bytes[2] = static_cast<char>(value);
    bytes[6] = '\xFF';
    bytes[7] = '\xFF';
    return bytes;
}

// Records the fixture library never writes: LABEL, a shared string continued with a switch
// from 8- to 16-bit characters, rich and phonetic data split over records, RK forms, every
// kind of formula result, blank records, an embedded chart and the sheet's size records.
QByteArray recordsWorkbook()
{
    // Two counts of 3, then the strings. "plain" has the rich flag, one run and that run's four
    // bytes. A four-character 8-bit string follows, of which only "ab" fits before the record
    // ends.
    const QByteArray sst =
        le32(3) + le32(3)
        + le16(5) + QByteArray(1, '\x08') + le16(1) + QByteArray("plain") + le32(0)
        + le16(4) + QByteArray(1, '\0') + QByteArray("ab");
    // The continuation opens with flag byte 1, so the rest of that string, "γδ", is read as
    // 16-bit. Then comes "xyz" with a two-byte phonetic block, of which only 'p' fits here.
    const QByteArray sstContinue1 =
        QByteArray(1, '\x01') + utf16(QStringLiteral("γδ"))
        + le16(3) + QByteArray(1, '\x04') + le32(2) + QByteArray("xyz") + QByteArray(1, 'p');
    // The second phonetic byte comes alone in a further continuation, so the reader must cross a
    // record to finish the string.
    const QByteArray sstContinue2 = QByteArray(1, 'q');

    // The ROW record with 400 for 0-based row 6 comes out as 20 points, a twentieth of a point per
    // unit like the 300 for 15 pt. The column record with 2560 over 0-based columns 2 to 4 becomes
    // a width of 10.0. A SHRFMLA sits between a FORMULA and its STRING, and the cell at 9,9 lies
    // inside the embedded chart's stream.
    return oneSheetWorkbook(
        {{0x0022, le16(1)},                                    // DATEMODE: 1904
         {0x041E, le16(164) + narrowString("0.000")},          // FORMAT
         {0x00E0, le16(0) + le16(0) + QByteArray(16, '\0')},   // XF 0: General
         {0x00E0, le16(0) + le16(164) + QByteArray(16, '\0')}, // XF 1: custom
         {0x00E0, le16(0) + le16(10) + QByteArray(16, '\0')},  // XF 2: built-in 0.00%
         {0x00FC, sst},
         {0x003C, sstContinue1},
         {0x003C, sstContinue2}},
        {{0x0225, le16(0) + le16(300)},                       // DEFAULTROWHEIGHT 15 pt
         {0x0055, le16(10)},                                  // DEFCOLWIDTH
         {0x007D, le16(2) + le16(4) + le16(2560) + le16(0) + le16(0) + le16(0)},
         {0x0208, le16(6) + le16(0) + le16(0) + le16(400) + QByteArray(8, '\0')},
         {0x0208, le16(7) + le16(0) + le16(0) + le16(0x8000 | 255) + QByteArray(8, '\0')},
         {0x00FD, cellHead(0, 0, 0) + le32(0)},
         {0x00FD, cellHead(0, 1, 0) + le32(1)},
         {0x00FD, cellHead(0, 2, 0) + le32(2)},
         {0x0204, cellHead(1, 0, 0) + narrowString("label")},
         {0x027E, cellHead(1, 1, 2) + le32((1234u << 2) | 3u)},
         {0x027E, cellHead(1, 2, 0) + le32(0x3FE00000u)},
         {0x00BD, le16(2) + le16(0) + le16(0) + le32((7u << 2) | 2u) + le16(0)
                      + le32(static_cast<std::uint32_t>(-3 * 4) | 2u) + le16(2) + le32(0x3FE00000u)
                      + le16(2)},
         {0x0203, cellHead(3, 0, 1) + le64(2.5)},
         {0x0201, cellHead(3, 1, 1)},
         {0x00BE, le16(3) + le16(2) + le16(1) + le16(1) + le16(3)},
         {0x0006, formulaResult(4, 0, specialResult(0, 0))},
         {0x04BC, QByteArray(8, '\0')},                       // SHRFMLA between FORMULA and STRING
         {0x0207, narrowString("formula text")},
         {0x0006, formulaResult(4, 1, specialResult(1, 1))},
         {0x0006, formulaResult(4, 2, specialResult(2, 0x2A))},
         {0x0006, formulaResult(4, 3, specialResult(3, 0))},
         {0x0006, formulaResult(4, 4, le64(9.75))},
         {0x0205, cellHead(5, 0, 0) + QByteArray(1, '\x07') + QByteArray(1, '\x01')},
         {0x0205, cellHead(5, 1, 0) + QByteArray(1, '\0') + QByteArray(1, '\0')},
         {0x0809, le16(0x0600) + le16(0x0020) + QByteArray(12, '\0')}, // embedded chart
         {0x0203, cellHead(9, 9, 0) + le64(1.0)},
         {0x000A, {}}});
}

TEST(XlsLoader, ReadsEveryCellRecord)
{
    // The temporary folder and the file in it are removed when the test ends. The stream goes in
    // as the compound file's Workbook entry.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("records.xls"));
    writeCompoundFile(path, {{"Workbook", recordsWorkbook()}});
    const WorkbookData data = loadXls(path);

    EXPECT_TRUE(data.date1904);
    ASSERT_EQ(data.sheets.size(), 1u);
    const Sheet &sheet = data.sheets[0];
    EXPECT_EQ(sheet.name, QStringLiteral("One"));

    struct Expected
    {
        int row, column;
        CellKind kind;
        double number;
        const char *text;
        const char *format;
    };
    // The expected cells are 1-based. Text is checked where given, the number otherwise. For 2,2
    // the RK value (1234 << 2) | 3 carries 1234 as an integer with the divide-by-100 flag, giving
    // 12.34 under XF 2's 0.00%. For 3,2 the MULRK holds -3 shifted left by two bits.
    const Expected cells[] = {
        {1, 1, CellKind::Text, 0, "plain", "General"},
        {1, 2, CellKind::Text, 0, "abγδ", "General"},
        {1, 3, CellKind::Text, 0, "xyz", "General"},
        {2, 1, CellKind::Text, 0, "label", "General"},
        {2, 2, CellKind::Number, 12.34, nullptr, "0.00%"},
        {2, 3, CellKind::Number, 0.5, nullptr, "General"},
        {3, 1, CellKind::Number, 7, nullptr, "General"},
        {3, 2, CellKind::Number, -3, nullptr, "General"},
        {3, 3, CellKind::Number, 0.5, nullptr, "0.00%"},
        {4, 1, CellKind::Number, 2.5, nullptr, "0.000"},
        {5, 1, CellKind::Text, 0, "formula text", "General"},
        {5, 2, CellKind::Boolean, 1, nullptr, "General"},
        {5, 3, CellKind::Error, 0, "#N/A", "General"},
        {5, 4, CellKind::Text, 0, "", "General"},
        {5, 5, CellKind::Number, 9.75, nullptr, "General"},
        {6, 1, CellKind::Error, 0, "#DIV/0!", "General"},
        {6, 2, CellKind::Boolean, 0, nullptr, "General"},
    };
    for (const Expected &expected : cells) {
        SCOPED_TRACE(testing::Message() << expected.row << ',' << expected.column);
        const Cell *cell = cellAt(sheet, expected.row, expected.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, expected.kind);
        if (expected.text != nullptr) {
            EXPECT_EQ(textOf(data, *cell), QString::fromUtf8(expected.text));
        } else {
            EXPECT_DOUBLE_EQ(cell->number, expected.number);
        }
        EXPECT_EQ(formatOf(data, *cell), QString::fromUtf8(expected.format));
    }
    // Blank cells and the embedded chart's cell are not stored.
    EXPECT_EQ(rowAt(sheet, 4)->cells.size(), 1u);
    EXPECT_EQ(rowAt(sheet, 10), nullptr);

    EXPECT_DOUBLE_EQ(rowAt(sheet, 7)->height, 20.0);
    EXPECT_EQ(rowAt(sheet, 8), nullptr); // a ROW record of default height adds nothing
    // The column record spans 1-based columns 3 to 5, so 3 and 5 are its two ends, and 6 lies
    // outside with a negative width.
    EXPECT_DOUBLE_EQ(widthOf(sheet, 3), 10.0);
    EXPECT_DOUBLE_EQ(widthOf(sheet, 5), 10.0);
    EXPECT_LT(widthOf(sheet, 6), 0.0);
    EXPECT_DOUBLE_EQ(sheet.defaultRowHeight, 15.0);
    // DEFCOLWIDTH holds 10, yet the expected default is 10.71, not the raw count.
    EXPECT_DOUBLE_EQ(sheet.defaultColumnWidth, 10.71);
}

} // namespace
} // namespace vesk::workbook::test
