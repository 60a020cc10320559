/*
 * Tests AnalysesImport, which reads a range of worksheet rows into the sample table cdsNormChem,
 * one record per row, using the column definitions in cdsNormsFac. A run first checks the From and
 * To texts, then brings the definitions up to date: it upper-cases and numbers the column letters
 * and fills ImportVariables.ColumnMap and ColumnFactor. Only then does it append a record per row,
 * each value being the cell's number times its factor. The fixture keeps one TdmVsk and one
 * ImportVariables across runs, so records pile up and the column map carries over. TestSheet
 * builds the worksheets in memory.
 */
#include "import/AnalysesImport.h"

#include "TestSheet.h"
#include "import/FindLastRow.h"
#include "platform/Error.h"
#include "tables/TdmVsk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vesk {
namespace {

using test::TestSheet;
using Number = TestSheet::Number;

// One row of cdsNormsFac: the position of the field it fills, the column letters, and the factor
// applied to the cell's number.
struct Definition
{
    double pos;
    const char *column;
    double factor;
};

void setDefinitions(TdmVsk &dm, std::initializer_list<Definition> definitions)
{
    // Records are deleted from the last one until the table is empty, so each call replaces the
    // earlier definitions instead of adding to them.
    while (!dm.cdsNormsFac.isEmpty()) {
        dm.cdsNormsFac.last();
        dm.cdsNormsFac.deleteRecord();
    }
    for (const Definition &d : definitions) {
        // Definitions are appended in list order, which matters when two share a position, because
        // the later one wins on import.
        dm.cdsNormsFac.append();
        dm.cdsNormsFacPOS.setDouble(d.pos);
        dm.cdsNormsFacCOLUMN.setString(QString::fromLatin1(d.column));
        dm.cdsNormsFacFACTOR.setDouble(d.factor);
        dm.cdsNormsFac.post();
    }
}

class AnalysesImportTest : public ::testing::Test
{
protected:
    // cdsNormChem is opened once, and the tests read its records by index after one or more runs.
    AnalysesImportTest() { dm.cdsNormChem.open(); }

    QString run(const workbook::Workbook &book, const char *from, const char *to)
    {
        // A new AnalysesImport with the C locale is built for each run, but it works on the
        // fixture's dm and variables, so both carry over between runs.
        return AnalysesImport(dm, variables, QLocale::c()).run(book, QString::fromLatin1(from), QString::fromLatin1(to));
    }

    // The value of a field of the record at `index` in the sample table's order.
    double value(int index, const Field &field)
    {
        // A Field reads the current record, so the record is moved to first.
        dm.cdsNormChem.moveTo(index);
        return field.toDouble();
    }
    QString sampleNumber(int index)
    {
        dm.cdsNormChem.moveTo(index);
        return dm.cdsNormChemSAMPLENUM.toString();
    }

    TdmVsk dm;
    ImportVariables variables;
};

TEST_F(AnalysesImportTest, RefusedRowRangesImportNothingAndLeaveTheDefinitionsAlone)
{
    setDefinitions(dm, {{0, "a", 1}});
    const workbook::Workbook book = TestSheet().set(2, 1, "S1").build();
    // A From text with a trailing blank is refused like an empty one. A From row after the To row
    // gets its own message.
    const struct
    {
        const char *from;
        const char *to;
        const char *message;
    } cases[] = {
        {"", "x", "Incorrect value entered for From row"},
        {"2 ", "3", "Incorrect value entered for From row"},
        {"2", "", "Incorrect value entered for To row"},
        {"5", "3", "Incorrect values entered for rows to import"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(run(book, c.from, c.to), QString::fromLatin1(c.message));
        // A refused range appends nothing and does not rewrite the definitions, so the letter
        // stays lower-case.
        EXPECT_TRUE(dm.cdsNormChem.isEmpty());
        dm.cdsNormsFac.first();
        EXPECT_EQ(dm.cdsNormsFacCOLUMN.toString(), QStringLiteral("a"));
    }
}

TEST_F(AnalysesImportTest, DefinitionsAreBroughtUpToDateBeforeTheRowsAreRead)
{
    setDefinitions(dm, {{0, "a", 1}, {1, "b", 1}, {2, "", 1}, {3, "0", 1}, {4, "ab", 1}, {5, "A ", 1}});
    const workbook::Workbook book = TestSheet().set(2, 1, "S1").set(2, 2, Number{50.0}).build();
    ASSERT_EQ(run(book, "2", "2"), QString());

    // Letters are upper-cased and numbered as ColumnLetterToNumber counts them: AB is 1 x 26 + 2 =
    // 28 and 'A ' is 26 + (32 - 64) = -6. An empty text and '0' are stored as 0.
    const struct
    {
        const char *column;
        double number;
    } expected[] = {{"A", 1}, {"B", 2}, {"", 0}, {"0", 0}, {"AB", 28}, {"A ", -6}};
    int i = 0;
    for (dm.cdsNormsFac.first(); !dm.cdsNormsFac.eof(); dm.cdsNormsFac.next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dm.cdsNormsFacCOLUMN.toString(), QString::fromLatin1(expected[i].column));
        EXPECT_EQ(dm.cdsNormsFacCOLUMNNO.toDouble(), expected[i].number);
    }
    EXPECT_EQ(variables.ColumnMap[1], 2);
    EXPECT_EQ(variables.ColumnMap[5], -6);
    // Row 2 alone gives one record, whose SIO2 is B's 50 because position 1 reads column B with
    // factor 1.
    EXPECT_EQ(dm.cdsNormChem.recordCount(), 1);
    EXPECT_EQ(value(0, dm.cdsNormChemSIO2), 50.0);
    EXPECT_EQ(value(0, dm.cdsNormChemAL2O3), 0.0); // "A " names no readable column
}

TEST_F(AnalysesImportTest, CellTextsBecomeAnalysisValues)
{
    // One analysis per row in column B, read as SIO2 with the factor of that row's case.
    const struct
    {
        // A negative number is stored as half its magnitude before the factor applies: -0.04
        // becomes 0.02, and with factor 10 it becomes 0.2. A number cell is read as it is shown,
        // so 3.14159 shown with two decimals is stored as 3.14.
        const char *name;
        TestSheet::Value cell;
        double factor;
        double stored;
    } cases[] = {
        {"number", Number{12.5}, 1, 12.5},
        {"blanks around a number", QStringLiteral(" \t12.5 "), 1, 12.5},
        {"shown with two decimals", Number{3.14159, "0.00"}, 1, 3.14},
        {"grouped digits", Number{1234.5, "#,##0.0"}, 1, 1234.5},
        {"empty text", QString(), 1, 0.0},
        {"no number", QStringLiteral("n.d."), 1, 0.0},
        {"negative: half its magnitude", Number{-0.04}, 1, 0.02},
        {"negative, then the factor", Number{-0.04}, 10, 0.2},
        {"negative factor", Number{2.0}, -1, -2.0},
        {"factor of an empty definition", Number{5.0}, 0, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table and fresh variables for each case keep one case's definitions and records
        // out of the next.
        TdmVsk fresh;
        fresh.cdsNormChem.open();
        setDefinitions(fresh, {{0, "A", 1}, {1, "B", c.factor}});
        TestSheet sheet;
        sheet.set(2, 1, "S");
        if (const auto *text = std::get_if<QString>(&c.cell))
            sheet.set(2, 2, *text);
        else
            sheet.set(2, 2, std::get<Number>(c.cell));
        ImportVariables freshVariables;
        ASSERT_EQ(AnalysesImport(fresh, freshVariables, QLocale::c()).run(sheet.build(), QStringLiteral("2"), QStringLiteral("2")), QString());
        fresh.cdsNormChem.first();
        // SIO2 is written even when it is 0, while TOTAL, which no definition fills, stays null.
        EXPECT_FALSE(fresh.cdsNormChemSIO2.isNull());
        EXPECT_NEAR(fresh.cdsNormChemSIO2.toDouble(), c.stored, 1e-12);
        EXPECT_TRUE(fresh.cdsNormChemTOTAL.isNull());
    }
}

// A text typed into the worksheet is read as a plain decimal number with the user's decimal
// separator and no digit grouping: a grouped or foreign-looking text must not turn into a
// value a thousand times too large. A number cell comes back as the reader showed it.
TEST_F(AnalysesImportTest, TextsArePlainDecimalsAndNumbersReadBackAsShown)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France); // groups with a narrow blank
    // Under English a comma is neither a decimal separator nor grouping, so '0,234' gives 0. Under
    // German a dot gives 0 even as grouping. An exponent counts: '-1,5E1' is -15, stored as 7.5. A
    // percent sign, an inner blank, a bare 'e' or 1e999 give 0.
    const struct
    {
        // The grouped number cell -1234.5 comes back as -1234.5 and is halved to 617.25.
        // 12345678901234 is stored as the 1.23457e13 it is shown as, and 0.5 shown as a percentage
        // gives 0.
        const QLocale &locale;
        TestSheet::Value cell;
        double stored;
    } cases[] = {
        {english, QStringLiteral("0,234"), 0.0},
        {english, QStringLiteral("1,234"), 0.0},
        {english, QStringLiteral("1.234"), 1.234},
        {english, QStringLiteral("-0.04"), 0.02},
        {english, QStringLiteral("+3"), 3.0},
        {english, QStringLiteral(".5"), 0.5},
        {english, QStringLiteral("1.5e2"), 150.0},
        {english, QStringLiteral("1E-2"), 0.01},
        {english, QStringLiteral("1.5e"), 0.0},
        {english, QStringLiteral("1 234"), 0.0},
        {english, QStringLiteral("12.5%"), 0.0},
        {english, QStringLiteral("1e999"), 0.0},
        {english, Number{1234.5, "#,##0.0"}, 1234.5},
        {english, Number{1234567.891, "#,##0.00"}, 1234567.89},
        {english, Number{-1234.5, "#,##0.0"}, 617.25},
        {english, Number{12345678901234.0}, 1.23457e13},
        {english, Number{0.5, "0%"}, 0.0},
        {german, QStringLiteral("0,234"), 0.234},
        {german, QStringLiteral("1,234"), 1.234},
        {german, QStringLiteral("1.234"), 0.0},
        {german, QStringLiteral("1.234,5"), 0.0},
        {german, QStringLiteral("12.5"), 0.0},
        {german, QStringLiteral("-1,5E1"), 7.5},
        {german, Number{1234.5, "#,##0.0"}, 1234.5},
        {german, Number{0.125, "0.000"}, 0.125},
        {french, Number{1234567.5, "#,##0.0"}, 1234567.5},
        {french, QStringLiteral("0,5"), 0.5},
    };
    for (const auto &c : cases) {
        // The cases have no names, so the trace gives the locale and the case's index.
        SCOPED_TRACE(testing::Message() << c.locale.name().toStdString() << " case " << (&c - cases));
        TdmVsk fresh;
        fresh.cdsNormChem.open();
        setDefinitions(fresh, {{1, "A", 1}});
        TestSheet sheet;
        if (const auto *text = std::get_if<QString>(&c.cell))
            sheet.set(1, 1, *text);
        else
            sheet.set(1, 1, std::get<Number>(c.cell));
        ImportVariables freshVariables;
        // The sheet is built, and its numbers shown, in the locale the import reads them with.
        ASSERT_EQ(AnalysesImport(fresh, freshVariables, c.locale).run(sheet.build(c.locale), QStringLiteral("1"), QStringLiteral("1")), QString());
        fresh.cdsNormChem.first();
        // The tolerance grows with the value, so large numbers are compared relative to their
        // size.
        EXPECT_NEAR(fresh.cdsNormChemSIO2.toDouble(), c.stored, 1e-9 * std::max(1.0, c.stored));
    }
}

TEST_F(AnalysesImportTest, SampleNumbersAreTrimmedTextsOrZeroWithoutAColumn)
{
    setDefinitions(dm, {{0, "A", 1}});
    const workbook::Workbook book = TestSheet()
                                        .set(2, 1, "  BHVO-2 ")
                                        .set(3, 1, Number{17.0})
                                        .set(5, 1, "a sample number that is far too long")
                                        .build();
    // Rows 2 to 5 give four records, and row 4 has no cell at all.
    ASSERT_EQ(run(book, "2", "5"), QString());
    EXPECT_EQ(sampleNumber(0), QStringLiteral("BHVO-2"));
    EXPECT_EQ(sampleNumber(1), QStringLiteral("17"));
    EXPECT_EQ(sampleNumber(2), QString()); // an empty cell: the empty text, not "0"
    // The text is cut to its first 15 characters.
    EXPECT_EQ(sampleNumber(3), QStringLiteral("a sample number"));

    // Position 0 now has no column letters. This run's record is index 4, after the four from the
    // first run, and it gets the text '0'.
    setDefinitions(dm, {{0, "", 1}, {1, "B", 1}});
    ASSERT_EQ(run(book, "2", "2"), QString());
    EXPECT_EQ(sampleNumber(4), QStringLiteral("0"));
}

TEST_F(AnalysesImportTest, TheColumnMapOutlivesTheDefinitionsOfOneImport)
{
    const workbook::Workbook book = TestSheet().set(2, 1, "S1").set(2, 2, Number{50.0}).set(2, 3, Number{2.0}).build();

    // Right after start the map is empty: every field is zero.
    setDefinitions(dm, {});
    ASSERT_EQ(run(book, "2", "2"), QString());
    // With no definitions at all, the sample number is '0', as for a definition without letters.
    EXPECT_EQ(sampleNumber(0), QStringLiteral("0"));
    EXPECT_EQ(value(0, dm.cdsNormChemSIO2), 0.0);

    // The later of two definitions of one position decides; position 24 loads and reads
    // nothing; positions outside the record are left out.
    setDefinitions(dm, {{0, "A", 1}, {1, "C", 3}, {1, "B", 2}, {24, "C", 7}, {25, "C", 1}, {-1, "C", 1}});
    ASSERT_EQ(run(book, "2", "2"), QString());
    // The later definition reads B with factor 2, so 50 x 2 = 100.
    EXPECT_EQ(value(1, dm.cdsNormChemSIO2), 100.0);
    EXPECT_EQ(variables.ColumnMap[24], 3);
    EXPECT_EQ(variables.ColumnFactor[24], 7.0);

    // Removed definitions keep the columns and factors of the import before.
    setDefinitions(dm, {{0, "A", 1}});
    ASSERT_EQ(run(book, "2", "2"), QString());
    // Position 1 is no longer defined, yet it still reads B with factor 2, giving 100 again in the
    // third record.
    EXPECT_EQ(value(2, dm.cdsNormChemSIO2), 100.0);
}

TEST_F(AnalysesImportTest, RowsPastTheDataGiveEmptyRecords)
{
    setDefinitions(dm, {{0, "A", 1}, {1, "B", 1}});
    const workbook::Workbook book = TestSheet().set(2, 1, "S1").set(2, 2, Number{50.0}).build();
    ASSERT_EQ(run(book, "2", "4"), QString());
    ASSERT_EQ(dm.cdsNormChem.recordCount(), 3);
    EXPECT_EQ(sampleNumber(2), QString());
    // The record past the data still has SIO2 written as 0, not null.
    EXPECT_FALSE(dm.cdsNormChemSIO2.isNull());
    EXPECT_EQ(dm.cdsNormChemSIO2.toDouble(), 0.0);
    // After the run the current record is the last one appended.
    EXPECT_EQ(dm.cdsNormChem.recordIndex(), 2);
}

TEST_F(AnalysesImportTest, AnUnreadableRowStopsTheImportAndKeepsTheRowsBefore)
{
    setDefinitions(dm, {{0, "A", 1}, {1, "B", 1}});
    // A .xls sheet ends at row 65536, so a range from 65535 reads two rows before it fails.
    const workbook::Workbook xls = TestSheet().set(65535, 1, "S1").build(QLocale::c(), workbook::FileFormat::Xls);
    EXPECT_THROW(run(xls, "65535", "65537"), Error);
    // The thrown Error leaves the table in Browse state with the records read before it.
    EXPECT_EQ(dm.cdsNormChem.state(), Dataset::State::Browse);
    ASSERT_EQ(dm.cdsNormChem.recordCount(), 2); // rows 65535 and 65536; 65537 is beyond .xls
    EXPECT_EQ(sampleNumber(0), QStringLiteral("S1"));

    // Row 0 cannot be read either.
    EXPECT_THROW(run(xls, "0", "1"), Error);
    // A failing first row appends nothing, so the count stays at the 2 from the run before.
    EXPECT_EQ(dm.cdsNormChem.recordCount(), 2);
}

TEST_F(AnalysesImportTest, TheFirstRunExampleImportsWithTheFirstRunDefinitions)
{
    const QString firstRun = QStringLiteral(VESK_SOURCE_DIR "/resources/firstrun/");
    dm.cdsNormsFac.loadFromFile(firstRun + QStringLiteral("NormsFac.xml"));
    // The table is indexed by POS, so first() gives the definition with the lowest position.
    dm.cdsNormsFac.setIndexName(QStringLiteral("POS"));
    workbook::Workbook book(QLocale::c());
    book.open(firstRun + QStringLiteral("example-analyses.xlsx"));

    dm.cdsNormsFac.first();
    // findLastRow, given the first definition's column letters, looks for the last row with data
    // from row 2, and here that is the sheet's last row.
    const LastRowResult rows = findLastRow(book, QStringLiteral("2"), dm.cdsNormsFacCOLUMN.toString());
    ASSERT_EQ(rows.toRow, book.rowCount());
    ASSERT_EQ(run(book, "2", QString::number(rows.toRow).toLatin1().constData()), QString());

    // Every row but the header becomes a record.
    ASSERT_EQ(dm.cdsNormChem.recordCount(), book.rowCount() - 1);
    EXPECT_EQ(sampleNumber(0), QStringLiteral("BHVO-2"));
    EXPECT_EQ(value(0, dm.cdsNormChemSIO2), 49.9);
    EXPECT_EQ(value(0, dm.cdsNormChemFE2O3), 3.8809);
    EXPECT_EQ(value(0, dm.cdsNormChemF), 0.037);
    for (int i = 0; i < dm.cdsNormChem.recordCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(sampleNumber(i).isEmpty());
        EXPECT_GT(value(i, dm.cdsNormChemSIO2), 30.0);
    }
    // The rock names and sources beside the analyses keep every letter.
    for (int row = 1; row <= book.rowCount(); ++row) {
        for (int column = 1; column <= book.columnCount(); ++column)
            EXPECT_FALSE(book.displayedText(row, column).contains(QChar::ReplacementCharacter)) << row << ',' << column;
    }
}

} // namespace
} // namespace vesk
