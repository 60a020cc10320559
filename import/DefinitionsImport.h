#pragma once

#include <QString>
#include <QStringList>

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
    QString message;         // a refused row range: nothing was imported
    QStringList rowWarnings; // one per worksheet row that added no definition
    // Whether the last number conversion of the import (From row, To row, then each row's
    // position and factor) succeeded: the window closes when it did.
    bool lastConversionSucceeded = true;
    bool finished = false; // the definitions table was replaced
};

// Replaces the column definitions (cdsNormsFac) with one definition per worksheet row of a
// range of the book's active sheet. A row whose cells cannot be read or whose column letters
// are empty adds nothing and gets a warning; a position that is no whole number keeps the
// digits before the first stray character, a factor that is no number with "." as decimal
// point becomes 1.0.
class DefinitionsImport
{
public:
    DefinitionsImport(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables);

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
};

} // namespace vesk
