/*
 * Builds a read-only plain-text note from help lines joined by newlines, with its background and
 * text colours set together in its own palette.
 */
#include "import/HelpMemo.h"

#include <QPalette>
#include <QPlainTextEdit>

namespace vesk {

QPlainTextEdit *helpMemo(const QStringList &lines)
{
    auto *memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')));
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xDC, 0xC0));
    palette.setColor(QPalette::Text, Qt::black);
    memo->setPalette(palette);
    return memo;
}

} // namespace vesk
