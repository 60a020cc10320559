#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace vesk {

// The read-only money-green note of an import window, holding lines of help. Its background
// and its text colour are set together, black on money green, so that the note reads the
// same in every look, dark ones included.
QPlainTextEdit *helpMemo(const QStringList &lines);

} // namespace vesk
