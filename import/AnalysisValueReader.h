#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace vesk {

// Reads an analysis value from a cell's displayed text, with the separators of the user's
// regional settings. A text typed into the worksheet must be a plain decimal number: an
// optional sign, digits with an optional fraction after the decimal separator, an optional
// exponent, and no digit grouping ("1,234" under English settings is no number, not 1234).
// A number cell arrives as the text the workbook reader wrote for it under the same settings,
// and its digit grouping is read back as the reader wrote it.
class AnalysisValueReader
{
public:
    explicit AnalysisValueReader(const QLocale &locale);

    // Nothing for a text that is no finite number under these rules.
    std::optional<double> read(QStringView text, bool numberCell) const;

private:
    QString m_decimal;
    QString m_group;
    QString m_minus;
    QString m_plus;
    mutable std::string m_digits; // reused, so that reading a value allocates nothing
};

} // namespace vesk
