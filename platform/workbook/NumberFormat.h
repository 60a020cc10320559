#pragma once

#include "platform/workbook/FormatContext.h"
#include "platform/workbook/FormatSection.h"

#include <QString>

#include <vector>

namespace vesk::workbook {

// A number format code compiled once, giving the text a spreadsheet shows for a value: up to
// four sections for positive;negative;zero;text values, digit placeholders, thousands
// separators, percent, scientific, fractions, dates and times, literal text. Colours and
// conditions are read and ignored.
class NumberFormat
{
public:
    explicit NumberFormat(const QString &code = QStringLiteral("General"));

    QString format(double value, const FormatContext &context) const;
    QString formatText(const QString &text) const;

private:
    std::vector<FormatSection> m_sections;
    bool m_general = false; // the plain "General" code, the common case, shown directly
};

} // namespace vesk::workbook
