/*
 * Turns a number into display text in the default locale, without group separators, with as many
 * decimals as the format has '0' or '#' places after its point.
 */
#include "platform/dataset/DisplayFormat.h"

#include <QLocale>

namespace vesk {

QString formatDisplayNumber(double value, const QString &format)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (format.isEmpty())
        return locale.toString(value, 'g', QLocale::FloatingPointShortest);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < format.size(); ++i) {
            const QChar c = format[i];
            if (c == QLatin1Char('0') || c == QLatin1Char('#'))
                ++decimals;
            else
                break;
        }
    }
    // A format without a point gives zero decimals, so "##0" shows 2.6 as "3".
    return locale.toString(value, 'f', decimals);
}

} // namespace vesk
