#pragma once

#include "platform/workbook/FormatContext.h"
#include "platform/workbook/FormatSection.h"

#include <QString>

#include <vector>

namespace vesk::workbook {

// A number format code compiled once, giving the text a spreadsheet shows for a value: up to
// four sections for positive;negative;zero;text values, or sections chosen by conditions
// ("[<0.01]"), digit placeholders, thousands separators, percent, scientific, fractions,
// dates and times in a tagged language, literal text. Colours are read and ignored.
class NumberFormat
{
public:
    explicit NumberFormat(const QString &code = QStringLiteral("General"));

    QString format(double value, const FormatContext &context) const;
    QString formatText(const QString &text) const;

private:
    // The section that shows the value; nullptr when none does and the value shows as General.
    const FormatSection *chooseSection(double value) const;
    const FormatSection *sectionByCondition(double value) const;
    // The same, and whether a '-' goes before the section's text.
    const FormatSection *sectionFor(double value, bool &minus) const;
    void findSectionsForNegativesOnly();

    std::vector<FormatSection> m_sections;
    // The sections for numbers: all but a last one that shows texts ("0.00;@").
    std::size_t m_numberSections = 0;
    bool m_conditional = false;
    // Per section: no positive value reaches it, and it shows negative ones without their '-'.
    std::vector<bool> m_negativesOnly;
    bool m_general = false; // the plain "General" code, the common case, shown directly
};

} // namespace vesk::workbook
