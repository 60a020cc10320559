#pragma once

#include <QStringList>

class QPlainTextEdit;
class QSplitterHandle;

namespace vesk {

// The money green of the import windows' notes and splitters, through the widgets' own
// palettes: a style sheet would hold every widget below the one it is set on to the font it
// had when the sheet was set, instead of the window's.

// The read-only note of an import window, holding lines of help. Its background and its text
// colour are set together, black on money green, so that the note reads the same in every
// look, dark ones included.
QPlainTextEdit *helpMemo(const QStringList &lines);

// Fills the splitter handle with money green in every look.
void paintMoneyGreen(QSplitterHandle &handle);

} // namespace vesk
