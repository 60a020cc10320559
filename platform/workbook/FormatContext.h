#pragma once

#include <QLocale>
#include <QString>

namespace vesk::workbook {

// What the displayed text of a number depends on besides its format: the separators of the
// user's locale (format codes are stored with '.' and ',' and shown with the locale's), the
// workbook's date system, and the user's long date and time forms.
struct FormatContext
{
    QString decimalSeparator = QStringLiteral(".");
    QString groupSeparator = QStringLiteral(",");
    bool date1904 = false;
    QLocale locale = QLocale::c();

    static FormatContext fromLocale(const QLocale &locale, bool date1904)
    {
        return {locale.decimalPoint(), locale.groupSeparator(), date1904, locale};
    }
};

} // namespace vesk::workbook
