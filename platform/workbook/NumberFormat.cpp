#include "platform/workbook/NumberFormat.h"

#include "platform/workbook/FormatCodeParser.h"
#include "platform/workbook/GeneralNumber.h"
#include "platform/workbook/SectionRenderers.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (m_general)
        return;
    m_sections = FormatCodeParser::parse(code);
    m_numberSections = m_sections.size();
    if (m_numberSections == 4 || (m_numberSections >= 2 && m_sections.back().hasTextValue))
        --m_numberSections;
    else if (m_numberSections == 1 && m_sections[0].kind == SectionKind::Text)
        m_numberSections = 0; // "@" alone: numbers show as General
    for (std::size_t i = 0; i < std::min<std::size_t>(m_numberSections, 2); ++i)
        m_conditional = m_conditional || m_sections[i].condition.has_value();
    findSectionsForNegativesOnly();
}

// With conditions, the first section whose condition holds shows the value; the section after
// the conditional ones shows the rest. Without a section for the value it shows as General.
const FormatSection *NumberFormat::sectionByCondition(double value) const
{
    const auto &first = m_sections[0].condition;
    if (first && first->holdsFor(value))
        return &m_sections[0];
    if (m_numberSections < 2)
        return first ? nullptr : &m_sections[0];
    const auto &second = m_sections[1].condition;
    if (second && second->holdsFor(value))
        return &m_sections[1];
    const std::size_t rest = first && second ? 2 : 1;
    return rest < m_numberSections ? &m_sections[rest] : nullptr;
}

const FormatSection *NumberFormat::chooseSection(double value) const
{
    if (m_numberSections == 0)
        return nullptr;
    if (m_conditional)
        return sectionByCondition(value);
    if (value < 0 && m_numberSections >= 2)
        return &m_sections[1];
    if (value == 0 && m_numberSections >= 3)
        return &m_sections[2];
    return &m_sections[0];
}

// A section that no positive value ever reaches is the format's own way of showing negative
// values (the second of "0;(0)", "[<0]0.0", "[<=0]0.0", the rest after "[>=-1]0"): it shows
// their magnitude. Every other section shows a negative value with its '-' ("[<1]0.000" for
// -5 shows "-5.000"). The values tried are the smallest and the largest positive value and
// each positive limit and its next value up: between them no section changes.
void NumberFormat::findSectionsForNegativesOnly()
{
    std::vector<double> tries{std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
    for (std::size_t i = 0; i < std::min<std::size_t>(m_numberSections, 2); ++i) {
        const auto &condition = m_sections[i].condition;
        if (condition && condition->limit > 0) {
            tries.push_back(condition->limit);
            tries.push_back(std::nextafter(condition->limit, std::numeric_limits<double>::infinity()));
        }
    }
    m_negativesOnly.assign(m_sections.size(), true);
    for (const double value : tries) {
        if (const FormatSection *section = chooseSection(value))
            m_negativesOnly[static_cast<std::size_t>(section - m_sections.data())] = false;
    }
}

const FormatSection *NumberFormat::sectionFor(double value, bool &minus) const
{
    const FormatSection *section = chooseSection(value);
    minus = value < 0 && section != nullptr
        && !m_negativesOnly[static_cast<std::size_t>(section - m_sections.data())];
    return section;
}

QString NumberFormat::format(double value, const FormatContext &context) const
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (m_general)
        return formatGeneral(value, context);

    bool minus = false;
    const FormatSection *section = sectionFor(value, minus);
    if (section == nullptr)
        return formatGeneral(value, context);
    // The 1900 date system has no dates or times before its start, whichever section shows
    // them; the 1904 system shows a negative one as the time or date of its magnitude after a
    // '-' ("-12:00").
    if (value < 0 && section->kind == SectionKind::DateTime && !context.date1904)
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
