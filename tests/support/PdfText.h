#pragma once

// Text back out of a PDF with its columns kept, through poppler's pdftotext. Sheets are
// separated by form feeds in the result.
#include "support/QtPrinters.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace vesk::test {

// 4.2 points is the character pitch of a 7 pt fixed-pitch face.
inline QString pdfText(const QString &pdfPath, const QString &pitch = QStringLiteral("4.2"))
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-fixed"), pitch, pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The lines of a text without trailing blanks, blank lines and the indent that the sheet's
// margin adds to every line: what of a page's layout survives the round trip through a PDF.
inline QStringList visibleLines(const QString &text)
{
    QStringList lines;
    qsizetype margin = -1;
    for (QString line : text.split(u'\n')) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.isEmpty())
            continue;
        qsizetype indent = 0;
        while (line.at(indent) == u' ')
            ++indent;
        margin = margin < 0 ? indent : std::min(margin, indent);
        lines.append(line);
    }
    for (QString &line : lines)
        line.remove(0, margin);
    return lines;
}

} // namespace vesk::test
