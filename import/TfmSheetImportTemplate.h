#pragma once

#include "import/SheetImportWindow.h"

class QPlainTextEdit;

namespace vesk {

// The definitions import window: replaces the column definitions with one definition per
// worksheet row of the chosen range, reading its five values from the columns named in the
// window's five edits. The edits and the row range are remembered for the next window.
class TfmSheetImportTemplate : public SheetImportWindow
{
    Q_OBJECT

public:
    TfmSheetImportTemplate(TdmVsk &dm, VeskSettings &settings, ImportVariables &variables,
                           QWidget *parent = nullptr);

    void bbImportClick() override;

    QLineEdit *ePositionCol;
    QLineEdit *eRequiredCol;
    QLineEdit *eEnteredCol;
    QLineEdit *eColumnCol;
    QLineEdit *eFactorCol;
    QPlainTextEdit *Memo1;
    QSplitter *Splitter2;
    QGroupBox *gbDefaults;
    QLineEdit *eDefaultMinimum;

protected:
    void presetEdits() override;
    QString lastRowColumnLetters() override;

private:
    QWidget *buildColumnEdits();
};

} // namespace vesk
