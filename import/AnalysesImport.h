#pragma once

#include "import/AnalysisValueReader.h"
#include "import/ImportVariables.h"
#include "platform/dataset/Field.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

class TdmVsk;
namespace workbook {
class Workbook;
}

// Appends one sample record per worksheet row of a range to cdsNormChem, reading each field
// from the column that the column definitions give it and scaling the analysis values by
// their factors. The sample number is taken as its trimmed text; an analysis value is read
// with the separators of `locale` (the ones the workbook reader displays numbers with) by the
// rules of AnalysisValueReader, an empty cell gives 0.0, a text that is no number gives 0.0
// after the factors, and a negative value is replaced by half its magnitude before scaling.
class AnalysesImport
{
public:
    static constexpr int SampleFieldCount = 24; // SAMPLENUM (position 0), then SIO2 to CO2

    AnalysesImport(TdmVsk &dm, ImportVariables &variables, const QLocale &locale = QLocale());

    // Imports the rows fromRowText to toRowText (both included) of the book's active sheet.
    // Gives the message for the user when the row texts are refused, with nothing imported;
    // an empty text when the rows were appended. A cell that cannot be read (a row below 1,
    // beyond the file format's limits) throws vesk::Error: the rows before it stay, the row
    // being filled is dropped.
    QString run(const workbook::Workbook &book, const QString &fromRowText,
                const QString &toRowText);

    // Brings every definition up to date: COLUMN upper-cased, COLUMNNO recomputed from it (0
    // for a text that sorts before "A", the empty text among them).
    void ResolveColumnNumbers();
    // Copies the definitions into ColumnMap and ColumnFactor; a later definition of the same
    // position overwrites an earlier one. A position outside 0 to 24 names no field and is
    // left out.
    void LoadColumnMap();
    // Scales the analysis values of cdsNormChem's pending record by their factors; an empty
    // value becomes 0.0.
    void ApplyFactors();

private:
    void importRow(const workbook::Workbook &book, std::int64_t row);
    void readField(const workbook::Workbook &book, std::int64_t row, int position);

    TdmVsk &m_dm;
    ImportVariables &m_variables;
    AnalysisValueReader m_values;
    std::array<Field, SampleFieldCount> m_fields;
};

} // namespace vesk
