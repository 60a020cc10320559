/*
 * Turns a number format code into sections and each section into raw tokens. splitSections cuts
 * the code at semicolons that stand outside quotes and brackets and do not follow an escape, '_'
 * or '*', and keeps at most four sections. tokenize then walks one section's text and makes tokens
 * from quoted text, escapes, brackets, placeholders and runs of date letters. While doing so it
 * writes the percent count, the condition, the language tag and the system format straight into
 * the FormatSection it is given. Points, commas, slashes and 'm' runs leave as pending tokens for
 * the parser to settle.
 */
#include "platform/workbook/FormatTokenizer.h"

#include "platform/workbook/LanguageIds.h"
#include "platform/workbook/NumberText.h"

#include <algorithm>
#include <utility>

namespace vesk::workbook {

namespace {

// Any section after the fourth is dropped by splitSections.
constexpr int maxSections = 4;

// A settled token; width matters only for date and time letters and for elapsed-time brackets.
RawToken make(TokenKind kind, int width = 0)
{
    RawToken t;
    t.token.kind = kind;
    t.token.width = width;
    return t;
}

RawToken literal(const QString &text)
{
    RawToken t;
    t.token.text = text;
    return t;
}

// The raw kind marks the token as unsettled, and its text is the character itself, so a token that
// is never settled still shows the character as written.
RawToken pending(RawKind raw, QChar c, int width = 0)
{
    RawToken t = literal(QString(c));
    t.raw = raw;
    t.token.width = width;
    return t;
}

bool startsWithNoCase(const QString &text, qsizetype at, QLatin1StringView word)
{
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Counts the same letter from at onward, ignoring case, so "mMm" gives 3; at must be a valid
// index.
qsizetype runLength(const QString &text, qsizetype at)
{
    const QChar c = text[at].toLower();
    qsizetype end = at;
    while (end < text.size() && text[end].toLower() == c)
        ++end;
    return end - at;
}

// "[<0.01]", "[>=1000]": the section's condition. The limit is written with a '.' whatever
// the locale; a condition that does not read as one is ignored like a colour.
void readCondition(const QString &content, FormatSection &section)
{
    using Op = SectionCondition::Op;
    // Two-character operators come first, because "<=" would otherwise match "<" and leave "=5" as
    // the limit, which does not read as a number.
    static const std::pair<QLatin1StringView, Op> operators[] = {
        {QLatin1StringView("<="), Op::LessEqual}, {QLatin1StringView(">="), Op::GreaterEqual},
        {QLatin1StringView("<>"), Op::NotEqual},  {QLatin1StringView("<"), Op::Less},
        {QLatin1StringView(">"), Op::Greater},    {QLatin1StringView("="), Op::Equal},
    };
    for (const auto &[text, op] : operators) {
        if (!content.startsWith(text))
            continue;
        const QByteArray limitText = content.mid(text.size()).toLatin1();
        double limit = 0.0;
        if (parseNumber(std::string_view(limitText.constData(), static_cast<std::size_t>(limitText.size())), limit))
            section.condition = SectionCondition{op, limit};
        // Only the first operator that matches is tried: if its limit does not parse, the section
        // gets no condition.
        return;
    }
}

// "[$€-407]", "[$$-409]", "[$-407]": a currency symbol, shown, and a language id, which picks
// the month and day names; the ids F800 and F400 stand for the long date and long time of the
// user's regional settings.
void readLocaleTag(const QString &content, FormatSection &section, std::vector<RawToken> &out)
{
    // The search starts after the '$'. For "$€-407" the dash is at 2, the symbol is "€" and the
    // tag is "407"; with no dash the whole rest is the symbol.
    const qsizetype dash = content.indexOf(QLatin1Char('-'), 1);
    const QString symbol = content.mid(1, dash < 0 ? -1 : dash - 1);
    if (!symbol.isEmpty())
        out.push_back(literal(symbol));
    if (dash < 0)
        return;
    const QString tag = content.mid(dash + 1);
    // Newer writers name the system forms and languages in words: "[$-x-sysdate]",
    // "[$-x-systime]", "[$-de-DE]".
    if (tag.compare(QLatin1StringView("x-sysdate"), Qt::CaseInsensitive) == 0) {
        section.systemFormat = SystemFormat::LongDate;
        return;
    }
    if (tag.compare(QLatin1StringView("x-systime"), Qt::CaseInsensitive) == 0) {
        section.systemFormat = SystemFormat::LongTime;
        return;
    }
    bool ok = false;
    // The id is read as hex, so "F800" gives 0xF800; a worded tag such as "de-DE" fails here and
    // is read as a locale name.
    const uint id = tag.toUInt(&ok, 16);
    if (!ok) {
        const QLocale named(tag);
        // A name that gives the C locale sets no name language.
        if (named.language() != QLocale::C)
            section.nameLocale = named;
        return;
    }
    constexpr uint systemLongDate = 0xF800;
    constexpr uint systemLongTime = 0xF400;
    // Only the low sixteen bits are compared, so higher bits in the id do not stop F800 or F400
    // from being recognised.
    if ((id & 0xFFFF) == systemLongDate)
        section.systemFormat = SystemFormat::LongDate;
    else if ((id & 0xFFFF) == systemLongTime)
        section.systemFormat = SystemFormat::LongTime;
    else if (auto locale = localeForLanguageId(id))
        section.nameLocale = std::move(*locale);
}

// "[Red]" and other colours are ignored; "[h]", "[mm]", "[ss]" count elapsed time.
void readBracket(const QString &content, FormatSection &section, std::vector<RawToken> &out)
{
    if (content.startsWith(QLatin1Char('$'))) {
        readLocaleTag(content, section, out);
        return;
    }
    if (content.startsWith(QLatin1Char('<')) || content.startsWith(QLatin1Char('>'))
        || content.startsWith(QLatin1Char('='))) {
        readCondition(content, section);
        return;
    }
    // Only brackets made of one repeated letter go on: "[hh]" gives width 2, while "[Red]" or
    // "[h:mm]" fail the run test and are dropped.
    if (content.isEmpty() || runLength(content, 0) != content.size())
        return;
    const auto width = static_cast<int>(content.size());
    switch (content[0].toLower().unicode()) {
    case 'h': out.push_back(make(TokenKind::ElapsedHours, width)); break;
    case 'm': out.push_back(make(TokenKind::ElapsedMinutes, width)); break;
    case 's': out.push_back(make(TokenKind::ElapsedSeconds, width)); break;
    default: break;
    }
}

} // namespace

QList<QString> FormatTokenizer::splitSections(const QString &code)
{
    QList<QString> sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // A ';' splits only when it is outside quotes and brackets, so "[<0;1]" and "\"a;b\"" stay
        // whole.
        if (!quoted && !bracket && c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (bracket) {
            bracket = c != QLatin1Char(']');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('[')) {
            bracket = true;
        } else if ((c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
                   && i + 1 < code.size()) {
            // The marked character is copied with its marker and skipped, so "\;", "_;" and "*;"
            // never split a section.
            current += code[++i];
        }
    }
    sections.append(current);
    if (sections.size() > maxSections)
        sections.resize(maxSections);
    return sections;
}

std::vector<RawToken> FormatTokenizer::tokenize(const QString &s, FormatSection &section)
{
    std::vector<RawToken> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t lower = c.toLower().unicode();
        const bool hasNext = i + 1 < s.size();
        if (c == QLatin1Char('"')) {
            // A quote with no closing mark runs to the end of the section.
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            out.push_back(literal(s.mid(i + 1, stop - i - 1)));
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (hasNext)
                out.push_back(literal(QString(s[++i])));
        } else if (c == QLatin1Char('_')) {
            // Space as wide as the next character; shown as one blank.
            out.push_back(literal(QStringLiteral(" ")));
            // Skips the character whose width the space stands for; at the end of the section this
            // moves i past size, and the loop stops.
            ++i;
        } else if (c == QLatin1Char('*')) {
            ++i; // fill to the cell's width: nothing in a text without a width
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            // A bracket with no closing mark takes the rest of the section.
            readBracket(s.mid(i + 1, stop - i - 1), section, out);
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            RawToken t = make(TokenKind::Digit);
            t.token.placeholder = static_cast<char>(c.unicode());
            t.token.text = QString(c);
            out.push_back(t);
        } else if (c == QLatin1Char('.')) {
            out.push_back(pending(RawKind::Point, c));
        } else if (c == QLatin1Char(',')) {
            out.push_back(pending(RawKind::Comma, c));
        } else if (c == QLatin1Char('/')) {
            out.push_back(pending(RawKind::Slash, c));
        } else if (c == QLatin1Char('%')) {
            out.push_back(literal(QStringLiteral("%")));
            // The '%' is still shown as text; the count is what scales the value.
            ++section.percent;
        } else if (c == QLatin1Char('@')) {
            out.push_back(make(TokenKind::TextValue));
        } else if (lower == u'e' && hasNext && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            RawToken t = make(TokenKind::Exponent);
            t.token.exponentPlus = s[i + 1] == QLatin1Char('+');
            t.token.text = s.mid(i, 2);
            out.push_back(t);
            ++i;
        } else if (lower == u'g' && startsWithNoCase(s, i, QLatin1StringView("general"))) {
            out.push_back(make(TokenKind::General));
            // Together with the loop's ++i this skips all seven letters of "general".
            i += 6;
        } else if (lower == u'a' && startsWithNoCase(s, i, QLatin1StringView("am/pm"))) {
            RawToken t = make(TokenKind::AmPm);
            t.token.text = s.mid(i, 5);
            out.push_back(t);
            // Together with the loop's ++i this consumes all five characters of "am/pm".
            i += 4;
        } else if (lower == u'a' && startsWithNoCase(s, i, QLatin1StringView("a/p"))) {
            RawToken t = make(TokenKind::AmPm);
            t.token.text = s.mid(i, 3);
            out.push_back(t);
            i += 2;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
            // The whole run of one letter, in any mix of case, becomes one token. Widths are
            // capped: "mmmmmm" becomes 5, five or more 'd' become 4, and hours and seconds become
            // 2. Year runs keep their full length.
            const auto width = static_cast<int>(runLength(s, i));
            i += width - 1;
            switch (lower) {
            case u'y': out.push_back(make(TokenKind::Year, width)); break;
            // 'm' is either a month or a minute, depending on the hour or second next to it, so it
            // stays pending.
            case u'm': out.push_back(pending(RawKind::MonthOrMinute, c, std::min(width, 5))); break;
            case u'd': out.push_back(make(TokenKind::Day, std::min(width, 4))); break;
            case u'h': out.push_back(make(TokenKind::Hour, std::min(width, 2))); break;
            default: out.push_back(make(TokenKind::Second, std::min(width, 2))); break;
            }
        } else {
            // Everything else, such as spaces, '-', '$' or letters with no meaning, becomes a
            // literal, one character at a time.
            out.push_back(literal(QString(c)));
        }
    }
    return out;
}

} // namespace vesk::workbook
