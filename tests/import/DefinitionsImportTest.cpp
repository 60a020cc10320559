/*
 * Tests DefinitionsImport, which reads column definitions from a worksheet into cdsNormsFac. For
 * each row from From to To it takes the position, two name fields, the column letters and the
 * factor from the columns that DefinitionColumns names. The row and column texts are upper-cased
 * and stored in VeskSettings before they are checked. A refused range or an empty column edit
 * leaves the old table as it was, while an accepted range replaces it. Rows that fail are warned
 * about through the callback and left out, and the result reports whether the last cell conversion
 * succeeded.
 */
#include "import/DefinitionsImport.h"

#include "TestSheet.h"
#include "import/ImportVariables.h"
#include "platform/Error.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::TestSheet;
using Number = TestSheet::Number;

// The template layout that the settings propose: factor in A, position in B, one name in C,
// column letters in D.
const DefinitionColumns DefaultColumns{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("C"),
                                       QStringLiteral("D"), QStringLiteral("A")};

// Row 1 holds headers. SAMPLENUM is at position 0 with an empty factor cell, and SIO2 is at
// position 1, read from lower-case column b with factor 1.
TestSheet templateSheet()
{
    TestSheet sheet;
    sheet.set(1, 1, "Factor").set(1, 2, "Position").set(1, 3, "Name").set(1, 4, "Column");
    sheet.set(2, 2, Number{0}).set(2, 3, "SAMPLENUM").set(2, 4, "A");
    sheet.set(3, 1, Number{1}).set(3, 2, Number{1}).set(3, 3, "SIO2").set(3, 4, "b");
    return sheet;
}

class DefinitionsImportTest : public ::testing::Test
{
protected:
    // One OLD definition at position 5 is stored before each test, so a test can tell whether a
    // run replaced the table or left it alone.
    DefinitionsImportTest()
    {
        dm.cdsNormsFac.append();
        dm.cdsNormsFacPOS.setDouble(5);
        dm.cdsNormsFacREQUIRED.setString(QStringLiteral("OLD"));
        dm.cdsNormsFac.post();
    }

    DefinitionsImportResult run(const workbook::Workbook &book, const char *from, const char *to,
                                const DefinitionColumns &columns = DefaultColumns)
    {
        warnings.clear();
        return DefinitionsImport(dm, settings, variables, [this](const QString &warning) { warnings << warning; })
            .run(book, columns, QString::fromLatin1(from), QString::fromLatin1(to));
    }

    void expectOldDefinitionsOnly()
    {
        ASSERT_EQ(dm.cdsNormsFac.recordCount(), 1);
        dm.cdsNormsFac.first();
        EXPECT_EQ(dm.cdsNormsFacREQUIRED.toString(), QStringLiteral("OLD"));
    }

    TdmVsk dm;
    VeskSettings settings;
    ImportVariables variables;
    QStringList warnings; // of the last run
};

TEST_F(DefinitionsImportTest, ATemplateReplacesTheDefinitions)
{
    const DefinitionsImportResult result = run(templateSheet().build(), "2", "3");
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(result.lastConversionSucceeded); // the To row's factor is a number
    // The two template rows have replaced the OLD record.
    ASSERT_EQ(dm.cdsNormsFac.recordCount(), 2);

    dm.cdsNormsFac.first();
    EXPECT_EQ(dm.cdsNormsFacPOS.toDouble(), 0);
    EXPECT_EQ(dm.cdsNormsFacREQUIRED.toString(), QStringLiteral("SAMPLENUM"));
    EXPECT_EQ(dm.cdsNormsFacENTERED.toString(), QStringLiteral("SAMPLENUM"));
    EXPECT_EQ(dm.cdsNormsFacFACTOR.toDouble(), 1.0); // empty factor cell
    dm.cdsNormsFac.next();
    EXPECT_EQ(dm.cdsNormsFacPOS.toDouble(), 1);
    // The lower-case b is stored upper-cased and numbered 2.
    EXPECT_EQ(dm.cdsNormsFacCOLUMN.toString(), QStringLiteral("B"));
    EXPECT_EQ(dm.cdsNormsFacCOLUMNNO.toDouble(), 2);
    EXPECT_EQ(variables.FromRow, 2);
    EXPECT_EQ(variables.ToRow, 3);
}

TEST_F(DefinitionsImportTest, RefusedRowsKeepTheDefinitionsButStoreTheTexts)
{
    // These lower-case column edits reach the settings upper-cased, even though the run is
    // refused.
    const DefinitionColumns lowerCase{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("c"),
                                      QStringLiteral("d"), QStringLiteral("a")};
    const DefinitionsImportResult result = run(templateSheet().build(), "3", "2", lowerCase);
    EXPECT_EQ(result.message, QStringLiteral("Incorrect values entered for rows to import"));
    EXPECT_FALSE(result.finished);
    expectOldDefinitionsOnly();
    // The row texts reach the settings before the range is checked, so the refused 3 and 2 are
    // kept.
    EXPECT_EQ(settings.FromRowText, QStringLiteral("3"));
    EXPECT_EQ(settings.ToRowText, QStringLiteral("2"));
    EXPECT_EQ(settings.PositionColStr, QStringLiteral("B"));
    EXPECT_EQ(settings.FactorColStr, QStringLiteral("A"));

    EXPECT_EQ(run(templateSheet().build(), "r2", "3").message, QStringLiteral("Incorrect value entered for From row"));
    // The From text is upper-cased before it is stored, like the column letters.
    EXPECT_EQ(settings.FromRowText, QStringLiteral("R2"));
    EXPECT_EQ(run(templateSheet().build(), "2", "").message, QStringLiteral("Incorrect value entered for To row"));
    // From is taken from '2' before the empty To text is refused, so FromRow changes while the
    // definitions stay.
    EXPECT_EQ(variables.FromRow, 2);
    expectOldDefinitionsOnly();
}

TEST_F(DefinitionsImportTest, AnEmptyColumnEditStopsBeforeTheDefinitionsAreTouched)
{
    DefinitionColumns columns = DefaultColumns;
    columns.position.clear();
    // An empty column edit makes the run throw Error instead of returning a message.
    EXPECT_THROW(run(templateSheet().build(), "2", "3", columns), Error);
    expectOldDefinitionsOnly();
    // The empty edit was stored in the settings before the throw.
    EXPECT_EQ(settings.PositionColStr, QString());
}

TEST_F(DefinitionsImportTest, CellTextsBecomeDefinitionFields)
{
    const struct
    {
        const char *name;
        TestSheet::Value position;
        TestSheet::Value names;
        TestSheet::Value letters;
        TestSheet::Value factor;
        double pos;
        const char *storedName;
        const char *column;
        double columnNumber;
        double storedFactor;
        bool converted; // the factor (the last conversion) converted
    } cases[] = {
        {"plain", Number{7}, QStringLiteral("MGO"), QStringLiteral("k"), Number{0.5}, 7, "MGO", "K", 11, 0.5, true},
        {"position shown as 7.0", Number{7, "0.0"}, QStringLiteral("MGO"), QStringLiteral("K"), Number{1}, 7, "MGO", "K", 11, 1, true},
        {"position without digits", QStringLiteral("pos"), QStringLiteral("MGO"), QStringLiteral("K"), Number{1}, 0, "MGO", "K", 11, 1, true},
        {"names kept exactly, cut to 10", Number{1}, QStringLiteral(" Si O2 long"), QStringLiteral("ab"), Number{1}, 1, " Si O2 lon", "AB", 28, 1, true},
        {"three letters: the first decides", Number{1}, QStringLiteral("X"), QStringLiteral("ABC"), Number{1}, 1, "X", "AB", 1, 1, true},
        {"empty factor", Number{1}, QStringLiteral("X"), QStringLiteral("A"), QString(), 1, "X", "A", 1, 1.0, false},
        {"comma as decimal separator", Number{1}, QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("0,5"), 1, "X", "A", 1, 1.0, false},
        {"exponent", Number{1}, QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("2.5e-3"), 1, "X", "A", 1, 0.0025, true},
        {"trailing blank", Number{1}, QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("2 "), 1, "X", "A", 1, 1.0, false},
    };
    // A factor that is not a plain number (empty, a comma decimal, a trailing blank) is stored as
    // 1 and marks the conversion failed. A position without digits gives 0. Letters are
    // upper-cased and cut to two, but the number comes from the full text, so 'ABC' gives 1 rather
    // than the 28 of 'AB'.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSheet sheet;
        // put writes a case value into row 4 as text or as a number cell, whichever the variant
        // holds.
        const auto put = [&sheet](int column, const TestSheet::Value &value) {
            if (const auto *text = std::get_if<QString>(&value))
                sheet.set(4, column, *text);
            else
                sheet.set(4, column, std::get<Number>(value));
        };
        put(2, c.position);
        put(3, c.names);
        put(4, c.letters);
        put(1, c.factor);
        const DefinitionsImportResult result = run(sheet.build(), "4", "4");
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(result.lastConversionSucceeded, c.converted);
        ASSERT_EQ(dm.cdsNormsFac.recordCount(), 1);
        dm.cdsNormsFac.first();
        EXPECT_EQ(dm.cdsNormsFacPOS.toDouble(), c.pos);
        EXPECT_EQ(dm.cdsNormsFacREQUIRED.toString(), QString::fromUtf8(c.storedName));
        EXPECT_EQ(dm.cdsNormsFacENTERED.toString(), QString::fromUtf8(c.storedName));
        EXPECT_EQ(dm.cdsNormsFacCOLUMN.toString(), QString::fromLatin1(c.column));
        EXPECT_EQ(dm.cdsNormsFacCOLUMNNO.toDouble(), c.columnNumber);
        EXPECT_DOUBLE_EQ(dm.cdsNormsFacFACTOR.toDouble(), c.storedFactor);
    }
}

TEST_F(DefinitionsImportTest, FailingRowsAreWarnedAboutAndLeftOut)
{
    // Rows past the data have no column letters: each gives a warning, and the empty
    // position cell of the To row is the last conversion, a failed one.
    DefinitionsImportResult result = run(templateSheet().build(), "2", "5");
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Error importing data definitions at row 4"),
                                               QStringLiteral("Error importing data definitions at row 5")}));
    EXPECT_FALSE(result.lastConversionSucceeded);
    // Rows 2 and 3 still succeed, and the table ends in Browse state after the failures.
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 2);
    EXPECT_EQ(dm.cdsNormsFac.state(), Dataset::State::Browse);

    // A factor column that cannot be read fails every row; the table ends empty and the To
    // row's position decides.
    DefinitionColumns digit = DefaultColumns;
    digit.factor = QStringLiteral("0");
    result = run(templateSheet().build(), "2", "3", digit);
    EXPECT_EQ(warnings.size(), 2);
    EXPECT_TRUE(dm.cdsNormsFac.isEmpty());
    EXPECT_TRUE(result.lastConversionSucceeded);
}

// A failing row is warned about before the rows after it are read: the warning of row 3
// comes while the table holds the definition of row 2 alone.
TEST_F(DefinitionsImportTest, ARowIsWarnedAboutWhenItIsReached)
{
    TestSheet sheet = templateSheet();
    // Row 3 loses its column letters so that it fails. Row 4 adds a TIO2 definition at position 2
    // that must still be stored after the warning.
    sheet.set(3, 4, "").set(4, 2, Number{2}).set(4, 3, "TIO2").set(4, 4, "c").set(4, 1, Number{1});
    QList<int> definitionsAtWarning;
    DefinitionsImport(dm, settings, variables, [&](const QString &warning) {
        warnings << warning;
        // The callback records the table's size at each warning, which shows how far the import
        // had got.
        definitionsAtWarning << dm.cdsNormsFac.recordCount();
    }).run(sheet.build(), DefaultColumns, QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Error importing data definitions at row 3")}));
    // Only row 2's record was in the table at the warning for row 3; row 4 then brings the count
    // to 2.
    EXPECT_EQ(definitionsAtWarning, QList<int>({1}));
    EXPECT_EQ(dm.cdsNormsFac.recordCount(), 2);
}

} // namespace
} // namespace vesk
