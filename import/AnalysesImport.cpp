/*
 * Fills cdsNormChem from a worksheet in three stages. The column definitions in cdsNormsFac are
 * normalised and numbered, then copied into the ColumnMap and ColumnFactor arrays of the shared
 * ImportVariables, and then each row of the range becomes one appended record. Each record is
 * posted twice: first with the values as read, then again after ApplyFactors has scaled them in
 * place.
 */
#include "import/AnalysesImport.h"

#include "import/ColumnLetterToNumber.h"
#include "import/QuietTable.h"
#include "import/RowRange.h"
#include "import/TrimBlanks.h"
#include "import/UpperCaseLetters.h"
#include "platform/workbook/Workbook.h"
#include "tables/TdmVsk.h"

#include <cmath>
#include <optional>

namespace vesk {

namespace {

// A stored whole number (POS, COLUMNNO) as the import uses it: nearest integer, halves to
// the even neighbour; an empty value counts as 0.
double storedWholeNumber(const Field &field)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(field.toDouble());
}

} // namespace

// The order of this list is the position order: entry k is read from ColumnMap[k] and scaled by
// ColumnFactor[k].
AnalysesImport::AnalysesImport(TdmVsk &dm, ImportVariables &variables, const QLocale &locale)
    : m_dm(dm)
    , m_variables(variables)
    , m_values(locale)
    , m_fields{dm.cdsNormChemSAMPLENUM, dm.cdsNormChemSIO2, dm.cdsNormChemTIO2, dm.cdsNormChemZRO2,
               dm.cdsNormChemAL2O3, dm.cdsNormChemCR2O3, dm.cdsNormChemFE2O3, dm.cdsNormChemFEO,
               dm.cdsNormChemMNO, dm.cdsNormChemNIO, dm.cdsNormChemMGO, dm.cdsNormChemCAO,
               dm.cdsNormChemSRO, dm.cdsNormChemBAO, dm.cdsNormChemNA2O, dm.cdsNormChemK2O,
               dm.cdsNormChemP2O5, dm.cdsNormChemLOI, dm.cdsNormChemH2OM, dm.cdsNormChemSO3,
               dm.cdsNormChemS, dm.cdsNormChemCL, dm.cdsNormChemF, dm.cdsNormChemCO2}
{
}

QString AnalysesImport::run(const workbook::Workbook &book, const QString &fromRowText,
                            const QString &toRowText)
{
    const RowRange range = readRowRange(fromRowText, toRowText);
    // A refused range returns before the definitions are touched.
    if (!range.isValid())
        return range.message;

    // LoadColumnMap reads the COLUMNNO values that this call has just recomputed, so the two must
    // run in this order.
    ResolveColumnNumbers();
    LoadColumnMap();

    Dataset &samples = m_dm.cdsNormChem;
    {
        // The block ends the QuietTable before first(), and its destructor also runs when a row
        // throws.
        QuietTable quiet(samples);
        // 64 bits, so that a To row at the top of the 32-bit range still ends the loop.
        for (std::int64_t row = *range.fromRow; row <= *range.toRow; ++row)
            importRow(book, row);
    }
    samples.first();
    return {};
}

void AnalysesImport::ResolveColumnNumbers()
{
    Dataset &definitions = m_dm.cdsNormsFac;
    if (definitions.state() == Dataset::State::Edit || definitions.state() == Dataset::State::Insert)
        definitions.post(); // a change still pending in the definitions grid counts
    const Field column = m_dm.cdsNormsFacCOLUMN;
    const Field columnNumber = m_dm.cdsNormsFacCOLUMNNO;
    for (definitions.first(); !definitions.eof(); definitions.next()) {
        const QString letters = upperCaseLetters(column.toString());
        definitions.edit();
        column.setString(letters);
        definitions.post();
        definitions.edit();
        // QString compares by code units, so the empty text and anything else that sorts before
        // "A" gets 0.
        columnNumber.setDouble(letters < QStringLiteral("A") ? 0 : ColumnLetterToNumber(letters));
        definitions.post();
    }
    definitions.first();
}

void AnalysesImport::LoadColumnMap()
{
    Dataset &definitions = m_dm.cdsNormsFac;
    for (definitions.first(); !definitions.eof(); definitions.next()) {
        const double position = storedWholeNumber(m_dm.cdsNormsFacPOS);
        // The negated test also drops a NaN position, which fails both comparisons; a stored 2.6
        // is used as position 3.
        if (!(position >= 0 && position < ImportVariables::PositionCount))
            continue;
        const auto p = static_cast<std::size_t>(position);
        const double columnNumber = storedWholeNumber(m_dm.cdsNormsFacCOLUMNNO);
        // Numbers past the 32-bit range name no readable column either.
        m_variables.ColumnMap[p] = std::abs(columnNumber) < 2147483648.0 ? static_cast<std::int32_t>(columnNumber) : 0;
        // Position 0 is the sample number, which is text and has no factor.
        if (p > 0)
            m_variables.ColumnFactor[p] = m_dm.cdsNormsFacFACTOR.toDouble();
    }
    definitions.first();
}

void AnalysesImport::ApplyFactors()
{
    // Starts at 1 so the sample number text is never multiplied.
    for (std::size_t k = 1; k < m_fields.size(); ++k)
        m_fields[k].setDouble(m_fields[k].toDouble() * m_variables.ColumnFactor[k]);
}

void AnalysesImport::importRow(const workbook::Workbook &book, std::int64_t row)
{
    Dataset &samples = m_dm.cdsNormChem;
    samples.append();
    try {
        for (int position = 0; position < SampleFieldCount; ++position)
            readField(book, row, position);
    } catch (...) {
        // Rows posted earlier stay; rethrowing lets the caller of run see the vesk::Error.
        samples.cancel(); // a row that cannot be read completely adds no record
        throw;
    }
    samples.post();
    samples.edit();
    ApplyFactors();
    samples.post();
}

void AnalysesImport::readField(const workbook::Workbook &book, std::int64_t row, int position)
{
    const Field &field = m_fields[static_cast<std::size_t>(position)];
    const int column = m_variables.ColumnMap[static_cast<std::size_t>(position)];
    // A negative column number from the definitions also ends up here.
    if (column <= 0) {
        // A field without a column is zero.
        if (position == 0)
            field.setString(QStringLiteral("0"));
        else
            field.setDouble(0.0);
        return;
    }
    const workbook::DisplayedCell shown = book.displayedCell(static_cast<int>(row), column);
    const QStringView text = trimBlanksAndControls(shown.text);
    if (position == 0) {
        field.setString(text.toString());
        return;
    }
    // shown.number decides whether group separators are accepted, so they count only in cells that
    // hold a number.
    const std::optional<double> value = text.isEmpty() ? 0.0 : m_values.read(text, shown.number);
    // For example -0.4 is stored as 0.2 and then scaled; -0.0 is not below zero and is kept as it
    // is.
    if (!value)
        field.clear(); // not a number: empty, and 0.0 once the factors are applied
    else if (*value < 0)
        field.setDouble(std::abs(*value) / 2);
    else
        field.setDouble(*value);
}

} // namespace vesk
