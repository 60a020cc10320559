#pragma once

#include <QString>

#include <functional>

namespace vesk {

class TdmVsk;
struct ImportVariables;
struct VeskSettings;
namespace workbook {
class Workbook;
}

// The worksheet columns of a template that hold the five values of a column definition, as
// column letters.
struct DefinitionColumns
{
    QString position;
    QString required;
    QString entered;
    QString column;
    QString factor;
};

struct DefinitionsImportResult
{
    QString message; // a refused row range: nothing was imported
    // Whether the last number conversion of the import (From row, To row, then each row's
    // position and factor) succeeded: the window closes when it did.
    bool lastConversionSucceeded = true;
    bool finished = false; // the definitions table was replaced
};

// Replaces the column definitions (cdsNormsFac) with one definition per worksheet row of a
// range of the book's active sheet. A row that fails in any way (a cell that cannot be read,
// empty column letters) adds nothing and is warned about as it is reached; a position that is no whole number keeps the
// digits before the first stray character, a factor that is no number with "." as decimal
// point becomes 1.0.
class DefinitionsImport
{
public:
    // Shows the user the warning for a worksheet row that added no definition.
    using RowWarning = std::function<void(const QString &)>;

    DefinitionsImport(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                      RowWarning warnRow);

    // Stores the row texts and the column letters (upper-cased) in the settings first, also
    // when the rows are then refused. Empty column letters throw vesk::Error before the
    // definitions are touched.
    DefinitionsImportResult run(const workbook::Workbook &book, const DefinitionColumns &letters,
                                const QString &fromRowText, const QString &toRowText);

private:
    void storeInSettings(const DefinitionColumns &letters, const QString &fromRowText,
                         const QString &toRowText);
    void removeAllDefinitions();

    TdmVsk &m_dm;
    VeskSettings &m_settings;
    ImportVariables &m_variables;
    RowWarning m_warnRow;
};

} // namespace vesk
