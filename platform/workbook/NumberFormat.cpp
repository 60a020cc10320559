#include "platform/workbook/NumberFormat.h"

#include "platform/workbook/FormatCodeParser.h"
#include "platform/workbook/GeneralNumber.h"
#include "platform/workbook/SectionRenderers.h"

#include <cmath>

namespace vesk::workbook {

namespace {

QString renderSection(const FormatSection &section, double magnitude, const FormatContext &context)
{
    switch (section.kind) {
    case SectionKind::Scientific: return renderScientificSection(section, magnitude, context);
    case SectionKind::Fraction: return renderFractionSection(section, magnitude, context);
    case SectionKind::DateTime: return renderDateTimeSection(section, magnitude, context);
    default: return renderNumberSection(section, magnitude, context);
    }
}

QString renderText(const FormatSection &section, const QString &text)
{
    QString out;
    for (const FormatToken &token : section.tokens) {
        if (token.kind == TokenKind::Literal)
            out += token.text;
        else if (token.kind == TokenKind::TextValue)
            out += text;
    }
    return out;
}

} // namespace

NumberFormat::NumberFormat(const QString &code)
{
    const QString trimmed = code.trimmed();
    m_general = trimmed.isEmpty() || trimmed.compare(QLatin1StringView("General"), Qt::CaseInsensitive) == 0;
    if (!m_general)
        m_sections = FormatCodeParser::parse(code);
}

QString NumberFormat::format(double value, const FormatContext &context) const
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (m_general)
        return formatGeneral(value, context);

    // With two or more sections the second shows negative values without a sign of its own,
    // and with three the third shows zero; a single section shows everything, with a '-'.
    const auto count = m_sections.size();
    const FormatSection *section = &m_sections[0];
    bool minus = false;
    if (value < 0 && count >= 2)
        section = &m_sections[1];
    else if (value == 0 && count >= 3)
        section = &m_sections[2];
    else
        minus = value < 0;

    if (minus && section->kind == SectionKind::DateTime)
        return unshowableDateText();
    QString text = renderSection(*section, std::fabs(value), context);
    if (minus)
        text.prepend(QLatin1Char('-'));
    return text;
}

// A fourth section shows texts; otherwise a section with '@' does, and without one the text
// shows as it is.
QString NumberFormat::formatText(const QString &text) const
{
    if (m_sections.size() >= 4)
        return renderText(m_sections[3], text);
    for (const FormatSection &section : m_sections) {
        if (section.hasTextValue)
            return renderText(section, text);
    }
    return text;
}

} // namespace vesk::workbook
