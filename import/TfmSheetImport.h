#pragma once

#include "import/SheetImportWindow.h"

class QPlainTextEdit;

namespace vesk {

class DbGrid;
class DbNavigator;

// The analyses import window: appends one sample per worksheet row of the chosen range to
// the sample table, reading the columns that the column definitions name. The definitions
// can be looked at and edited in the window's own grid before the import.
class TfmSheetImport : public SheetImportWindow
{
    Q_OBJECT

public:
    TfmSheetImport(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                   QWidget *parent = nullptr);

    void bbImportClick() override;

    DbNavigator *DBNavigator1;
    DbGrid *DBGrid1;
    QPlainTextEdit *Memo1;

protected:
    void presetEdits() override;
    QString lastRowColumnLetters() override;
};

} // namespace vesk
