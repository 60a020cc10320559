/*
 * Replaces the column definitions in cdsNormsFac with rows read from a worksheet. run stores the
 * user's row texts and column letters in the settings, checks the row range, turns the stored
 * letters into column numbers, empties the table, and then reads each row through RowReader and
 * appends it through appendDefinition while the table's controls are quiet. A row whose reading or
 * appending throws is skipped with a warning. RowReader writes each position and factor outcome
 * straight into the result, so the result ends with the outcome of the last conversion made.
 */
#include "import/DefinitionsImport.h"

#include "import/ColumnLetterToNumber.h"
#include "import/ImportVariables.h"
#include "import/QuietTable.h"
#include "import/RowRange.h"
#include "import/UpperCaseLetters.h"
#include "import/WholeNumber.h"
#include "platform/Error.h"
#include "platform/settings/DotDecimal.h"
#include "platform/workbook/Workbook.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace vesk {

namespace {

// Required and entered names are cut to their first 10 characters, and column letters to 2.
constexpr qsizetype NameLength = 10;
constexpr qsizetype ColumnLettersLength = 2;

// These are the 1-based worksheet columns of the five template values. They are worked out once
// from the stored letters, before any row is read.
struct ColumnNumbers
{
    int position;
    int required;
    int entered;
    int column;
    int factor;
};

// One template row, read completely before anything is appended.
struct Definition
{
    double position = 0;
    QString required;
    QString entered;
    QString column;
    int columnNumber = 0;
    double factor = 1.0;
};

// Reads one template row through references to the workbook, the column numbers and the caller's
// conversion flag, so it must not outlive them. Each read overwrites the flag.
class RowReader
{
public:
    RowReader(const workbook::Workbook &book, const ColumnNumbers &columns, bool &lastConversionSucceeded)
        : m_book(book)
        , m_columns(columns)
        , m_lastConversion(lastConversionSucceeded)
    {
    }

    // Throws vesk::Error for a cell that cannot be read or empty column letters; the
    // conversions made before that still count.
    Definition read(int row)
    {
        Definition d;
        // The flag takes the position's outcome at once, so a row that throws later still leaves
        // it set. For a complete row, the factor's outcome then replaces it.
        const WholeNumberPrefix position = readWholeNumberPrefix(m_book.displayedText(row, m_columns.position));
        m_lastConversion = position.complete;
        d.position = position.value;
        d.required = m_book.displayedText(row, m_columns.required).left(NameLength);
        d.entered = m_book.displayedText(row, m_columns.entered).left(NameLength);
        // The number comes from the full upper-cased text before it is cut: "ABC" gives column 1
        // but is stored as "AB".
        const QString letters = upperCaseLetters(m_book.displayedText(row, m_columns.column));
        d.columnNumber = ColumnLetterToNumber(letters);
        d.column = letters.left(ColumnLettersLength);
        // A factor that does not parse is stored as 1.0 and clears the flag.
        const auto factor = parseDotDecimal(m_book.displayedText(row, m_columns.factor));
        m_lastConversion = factor.has_value();
        d.factor = factor.value_or(1.0);
        return d;
    }

private:
    const workbook::Workbook &m_book;
    const ColumnNumbers &m_columns;
    bool &m_lastConversion;
};

// Appends one record and fills it. If any step throws, the record is cancelled so that no
// half-filled record remains, and the error goes on to the row loop.
void appendDefinition(TdmVsk &dm, const Definition &d)
{
    dm.cdsNormsFac.append();
    try {
        dm.cdsNormsFacPOS.setDouble(d.position);
        dm.cdsNormsFacREQUIRED.setString(d.required);
        dm.cdsNormsFacENTERED.setString(d.entered);
        dm.cdsNormsFacCOLUMN.setString(d.column);
        dm.cdsNormsFacCOLUMNNO.setDouble(d.columnNumber);
        dm.cdsNormsFacFACTOR.setDouble(d.factor);
        dm.cdsNormsFac.post();
    } catch (...) {
        dm.cdsNormsFac.cancel();
        throw;
    }
}

} // namespace

DefinitionsImport::DefinitionsImport(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                                     RowWarning warnRow)
    : m_dm(dm)
    , m_settings(settings)
    , m_variables(variables)
    , m_warnRow(std::move(warnRow))
{
}

DefinitionsImportResult DefinitionsImport::run(const workbook::Workbook &book,
                                               const DefinitionColumns &letters,
                                               const QString &fromRowText,
                                               const QString &toRowText)
{
    // The settings are stored first, so the user's entries are kept even after a refused range or
    // a later throw.
    storeInSettings(letters, fromRowText, toRowText);

    DefinitionsImportResult result;
    const RowRange range = readRowRange(fromRowText, toRowText);
    // Each row number that parsed is kept in the shared variables, even when the range is then
    // refused, as with From 9 and To 4.
    if (range.fromRow)
        m_variables.FromRow = *range.fromRow;
    if (range.toRow)
        m_variables.ToRow = *range.toRow;
    if (!range.isValid()) {
        result.message = range.message;
        return result;
    }

    // Empty stored letters throw here, before removeAllDefinitions runs, so the old definitions
    // stay.
    const ColumnNumbers columns{
        ColumnLetterToNumber(m_settings.PositionColStr), ColumnLetterToNumber(m_settings.RequiredColStr),
        ColumnLetterToNumber(m_settings.EnteredColStr), ColumnLetterToNumber(m_settings.ColumnColStr),
        ColumnLetterToNumber(m_settings.FactorColStr)};

    removeAllDefinitions();
    // Because the reader writes straight into result.lastConversionSucceeded, after the loop the
    // flag holds the last row's outcome.
    RowReader reader(book, columns, result.lastConversionSucceeded);
    {
        // The controls are re-enabled when this scope closes, before first() moves to the first
        // record, even if an exception escapes the loop.
        QuietTable quiet(m_dm.cdsNormsFac);
        // A 64-bit counter lets a To row of the largest 32-bit value end the loop instead of
        // overflowing.
        for (std::int64_t row = *range.fromRow; row <= *range.toRow; ++row) {
            try {
                appendDefinition(m_dm, reader.read(static_cast<int>(row)));
            } catch (const std::exception &) {
                // Whatever failed, the row is left out and the import goes on; the user is
                // told which row before the next one is read.
                m_warnRow(QStringLiteral("Error importing data definitions at row ") + QString::number(row));
            }
        }
    }
    m_dm.cdsNormsFac.first();
    result.finished = true;
    return result;
}

void DefinitionsImport::storeInSettings(const DefinitionColumns &letters, const QString &fromRowText,
                                        const QString &toRowText)
{
    m_settings.FromRowText = upperCaseLetters(fromRowText);
    m_settings.ToRowText = upperCaseLetters(toRowText);
    m_settings.PositionColStr = upperCaseLetters(letters.position);
    m_settings.RequiredColStr = upperCaseLetters(letters.required);
    m_settings.EnteredColStr = upperCaseLetters(letters.entered);
    m_settings.ColumnColStr = upperCaseLetters(letters.column);
    m_settings.FactorColStr = upperCaseLetters(letters.factor);
}

// Opens the table and deletes its last record until the table is empty, moving to the end before
// each delete.
void DefinitionsImport::removeAllDefinitions()
{
    Dataset &definitions = m_dm.cdsNormsFac;
    definitions.open();
    definitions.last();
    while (!definitions.isEmpty()) {
        definitions.last();
        definitions.deleteRecord();
    }
}

} // namespace vesk
