/*
 * Gives the import windows' notes and splitter handles one money-green colour through each
 * widget's palette: the note's base with black text, and the handle's window role.
 */
#include "import/MoneyGreen.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QSplitterHandle>

namespace vesk {

namespace {

const QColor MoneyGreen(0xC0, 0xDC, 0xC0);

} // namespace

QPlainTextEdit *helpMemo(const QStringList &lines)
{
    auto *memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')));
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, MoneyGreen);
    palette.setColor(QPalette::Text, Qt::black);
    memo->setPalette(palette);
    return memo;
}

void paintMoneyGreen(QSplitterHandle &handle)
{
    QPalette palette = handle.palette();
    palette.setColor(QPalette::Window, MoneyGreen);
    handle.setPalette(palette);
    // Without auto-fill, the handle does not paint its Window colour as background.
    handle.setAutoFillBackground(true);
}

} // namespace vesk
