#include "platform/workbook/FormatCodeParser.h"

#include <QList>

#include <algorithm>

namespace vesk::workbook {

namespace {

constexpr int maxSections = 4;
constexpr int maxSecondDecimals = 3;

// Characters whose meaning depends on their neighbours are kept apart until the section is
// known to be a date or a number.
enum class Raw : std::uint8_t { Token, Comma, Slash, Point, MonthOrMinute };

struct RawToken
{
    Raw raw = Raw::Token;
    FormatToken token;
};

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

RawToken pending(Raw raw, QChar c, int width = 0)
{
    RawToken t = literal(QString(c));
    t.raw = raw;
    t.token.width = width;
    return t;
}

QList<QString> splitSections(const QString &code)
{
    QList<QString> sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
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
            current += code[++i];
        }
    }
    sections.append(current);
    if (sections.size() > maxSections)
        sections.resize(maxSections);
    return sections;
}

bool startsWithNoCase(const QString &text, qsizetype at, QLatin1StringView word)
{
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

qsizetype runLength(const QString &text, qsizetype at)
{
    const QChar c = text[at].toLower();
    qsizetype end = at;
    while (end < text.size() && text[end].toLower() == c)
        ++end;
    return end - at;
}

// "[Red]", "[>=100]", "[$-409]" are ignored; "[$€-407]" shows "€"; "[h]", "[mm]", "[ss]" count
// elapsed time.
void readBracket(const QString &content, std::vector<RawToken> &out)
{
    if (content.startsWith(QLatin1Char('$'))) {
        const QString symbol = content.mid(1).section(QLatin1Char('-'), 0, 0);
        if (!symbol.isEmpty())
            out.push_back(literal(symbol));
        return;
    }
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

std::vector<RawToken> tokenize(const QString &s, FormatSection &section)
{
    std::vector<RawToken> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t lower = c.toLower().unicode();
        const bool hasNext = i + 1 < s.size();
        if (c == QLatin1Char('"')) {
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
            ++i;
        } else if (c == QLatin1Char('*')) {
            ++i; // fill to the cell's width: nothing in a text without a width
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            readBracket(s.mid(i + 1, stop - i - 1), out);
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            RawToken t = make(TokenKind::Digit);
            t.token.placeholder = static_cast<char>(c.unicode());
            t.token.text = QString(c);
            out.push_back(t);
        } else if (c == QLatin1Char('.')) {
            out.push_back(pending(Raw::Point, c));
        } else if (c == QLatin1Char(',')) {
            out.push_back(pending(Raw::Comma, c));
        } else if (c == QLatin1Char('/')) {
            out.push_back(pending(Raw::Slash, c));
        } else if (c == QLatin1Char('%')) {
            out.push_back(literal(QStringLiteral("%")));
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
            i += 6;
        } else if (lower == u'a' && startsWithNoCase(s, i, QLatin1StringView("am/pm"))) {
            RawToken t = make(TokenKind::AmPm);
            t.token.text = s.mid(i, 5);
            out.push_back(t);
            i += 4;
        } else if (lower == u'a' && startsWithNoCase(s, i, QLatin1StringView("a/p"))) {
            RawToken t = make(TokenKind::AmPm);
            t.token.text = s.mid(i, 3);
            out.push_back(t);
            i += 2;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
            const auto width = static_cast<int>(runLength(s, i));
            i += width - 1;
            switch (lower) {
            case u'y': out.push_back(make(TokenKind::Year, width)); break;
            case u'm': out.push_back(pending(Raw::MonthOrMinute, c, std::min(width, 5))); break;
            case u'd': out.push_back(make(TokenKind::Day, std::min(width, 4))); break;
            case u'h': out.push_back(make(TokenKind::Hour, std::min(width, 2))); break;
            default: out.push_back(make(TokenKind::Second, std::min(width, 2))); break;
            }
        } else {
            out.push_back(literal(QString(c)));
        }
    }
    return out;
}

bool isDateToken(const RawToken &t)
{
    if (t.raw == Raw::MonthOrMinute)
        return true;
    if (t.raw != Raw::Token)
        return false;
    switch (t.token.kind) {
    case TokenKind::Year:
    case TokenKind::Month:
    case TokenKind::Day:
    case TokenKind::Hour:
    case TokenKind::Minute:
    case TokenKind::Second:
    case TokenKind::ElapsedHours:
    case TokenKind::ElapsedMinutes:
    case TokenKind::ElapsedSeconds:
    case TokenKind::AmPm:
        return true;
    default:
        return false;
    }
}

bool isKind(const RawToken &t, TokenKind kind)
{
    return t.raw == Raw::Token && t.token.kind == kind;
}

// An 'm' right after hours or right before seconds counts minutes, otherwise months.
bool isMinute(const std::vector<RawToken> &tokens, std::size_t at)
{
    if (tokens[at].token.width > 2)
        return false;
    for (std::size_t i = at; i-- > 0;) {
        if (isDateToken(tokens[i])) {
            if (isKind(tokens[i], TokenKind::Hour) || isKind(tokens[i], TokenKind::ElapsedHours))
                return true;
            break;
        }
    }
    for (std::size_t i = at + 1; i < tokens.size(); ++i) {
        if (isDateToken(tokens[i]))
            return isKind(tokens[i], TokenKind::Second) || isKind(tokens[i], TokenKind::ElapsedSeconds);
    }
    return false;
}

void resolveDateSection(std::vector<RawToken> &raw, FormatSection &section)
{
    section.kind = SectionKind::DateTime;
    section.percent = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        RawToken &t = raw[i];
        if (t.raw == Raw::MonthOrMinute) {
            t.token.kind = isMinute(raw, i) ? TokenKind::Minute : TokenKind::Month;
        } else if (t.raw == Raw::Point && i > 0
                   && (isKind(raw[i - 1], TokenKind::Second) || isKind(raw[i - 1], TokenKind::ElapsedSeconds))) {
            // "ss.00": the zeros after the point show the second's fraction.
            std::size_t end = i + 1;
            while (end < raw.size() && isKind(raw[end], TokenKind::Digit) && raw[end].token.placeholder == '0')
                ++end;
            const int decimals = std::min(static_cast<int>(end - i - 1), maxSecondDecimals);
            if (decimals > 0) {
                raw[i - 1].token.decimals = decimals;
                section.secondDecimals = std::max(section.secondDecimals, decimals);
                raw.erase(raw.begin() + static_cast<std::ptrdiff_t>(i),
                          raw.begin() + static_cast<std::ptrdiff_t>(end));
                --i;
                continue;
            }
        } else if (isKind(t, TokenKind::AmPm)) {
            section.twelveHour = true;
        }
        if (t.raw != Raw::MonthOrMinute && t.raw != Raw::Token)
            t.token.kind = TokenKind::Literal;
        if (t.token.kind == TokenKind::Digit || t.token.kind == TokenKind::Exponent
            || t.token.kind == TokenKind::General)
            t.token.kind = TokenKind::Literal;
    }
}

bool isLiteralDigit(const RawToken &t)
{
    return t.raw == Raw::Token && t.token.kind == TokenKind::Literal && t.token.text.size() == 1
        && t.token.text[0] >= QLatin1Char('1') && t.token.text[0] <= QLatin1Char('9');
}

// A '/' right after a digit placeholder and before a placeholder or a digit is a fraction bar.
std::size_t findFractionBar(const std::vector<RawToken> &raw)
{
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i].raw == Raw::Slash && isKind(raw[i - 1], TokenKind::Digit)
            && (isKind(raw[i + 1], TokenKind::Digit) || isLiteralDigit(raw[i + 1])))
            return i;
    }
    return raw.size();
}

void resolveFraction(std::vector<RawToken> &raw, std::size_t bar, FormatSection &section)
{
    section.kind = SectionKind::Fraction;
    raw[bar].raw = Raw::Token;
    raw[bar].token.kind = TokenKind::FractionBar;

    std::size_t numeratorStart = bar;
    while (numeratorStart > 0 && isKind(raw[numeratorStart - 1], TokenKind::Digit))
        --numeratorStart;
    for (std::size_t i = 0; i < bar; ++i) {
        if (isKind(raw[i], TokenKind::Digit)) {
            const bool numerator = i >= numeratorStart;
            raw[i].token.role = numerator ? DigitRole::Numerator : DigitRole::Integer;
            ++(numerator ? section.numeratorDigits : section.integerDigits);
        }
    }

    std::size_t end = bar + 1;
    while (end < raw.size() && (isKind(raw[end], TokenKind::Digit) || isLiteralDigit(raw[end])))
        ++end;
    if (isLiteralDigit(raw[bar + 1])) {
        QString digits;
        for (std::size_t i = bar + 1; i < end; ++i)
            digits += raw[i].token.text;
        // A written denominator is shown by the bar itself.
        constexpr int largestFixedDenominator = 99999999;
        section.fixedDenominator = digits.size() <= 8 ? digits.toInt() : largestFixedDenominator;
        raw.erase(raw.begin() + static_cast<std::ptrdiff_t>(bar + 1),
                  raw.begin() + static_cast<std::ptrdiff_t>(end));
        end = bar + 1;
    } else {
        for (std::size_t i = bar + 1; i < end; ++i) {
            raw[i].token.role = DigitRole::Denominator;
            ++section.denominatorDigits;
        }
    }
    for (std::size_t i = end; i < raw.size(); ++i) {
        if (isKind(raw[i], TokenKind::Digit))
            raw[i].token.kind = TokenKind::Literal;
    }
}

// A run of ',' between digit placeholders groups thousands; after the last placeholder each
// one divides by 1000; elsewhere it is shown as written.
void resolveCommas(std::vector<RawToken> &raw, std::size_t first, bool afterPoint, FormatSection &section)
{
    std::size_t end = first;
    while (end < raw.size() && raw[end].raw == Raw::Comma)
        ++end;
    const bool digitBefore = first > 0 && isKind(raw[first - 1], TokenKind::Digit);
    const bool digitAfter = end < raw.size() && isKind(raw[end], TokenKind::Digit);
    if (digitBefore && digitAfter)
        section.grouping = section.grouping || !afterPoint;
    else if (digitBefore)
        section.thousandsScale += static_cast<int>(end - first);
    for (std::size_t i = first; i < end; ++i) {
        raw[i].raw = Raw::Token;
        raw[i].token.kind = TokenKind::Literal;
        if (digitBefore)
            raw[i].token.text.clear(); // shown through the separators, not as itself
    }
}

void resolveNumberSection(std::vector<RawToken> &raw, FormatSection &section)
{
    const std::size_t bar = findFractionBar(raw);
    if (bar < raw.size())
        resolveFraction(raw, bar, section);

    bool afterPoint = false;
    bool afterExponent = false;
    bool hasDigits = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        RawToken &t = raw[i];
        if (t.raw == Raw::Comma) {
            resolveCommas(raw, i, afterPoint, section);
            continue;
        }
        if (t.raw == Raw::Point && !afterPoint && !afterExponent && section.kind != SectionKind::Fraction) {
            t.token.kind = TokenKind::DecimalPoint;
            afterPoint = true;
            hasDigits = true;
        } else if (t.raw != Raw::Token) {
            t.token.kind = TokenKind::Literal; // a later point, a plain slash
        } else if (t.token.kind == TokenKind::Exponent) {
            if (afterExponent || section.kind == SectionKind::Fraction) {
                t.token.kind = TokenKind::Literal;
            } else {
                afterExponent = true;
                section.kind = SectionKind::Scientific;
            }
        } else if (t.token.kind == TokenKind::Digit) {
            hasDigits = true;
            if (section.kind == SectionKind::Fraction)
                continue;
            if (afterExponent) {
                t.token.role = DigitRole::Exponent;
                ++section.exponentDigits;
            } else if (afterPoint) {
                t.token.role = DigitRole::Fraction;
                ++section.fractionDigits;
            } else {
                t.token.role = DigitRole::Integer;
                ++section.integerDigits;
            }
        } else if (t.token.kind == TokenKind::TextValue) {
            section.hasTextValue = true;
        }
        t.raw = Raw::Token;
    }
    const bool general = std::any_of(raw.begin(), raw.end(),
                                     [](const RawToken &t) { return isKind(t, TokenKind::General); });
    if (general)
        section.kind = SectionKind::General;
    else if (!hasDigits && section.hasTextValue)
        section.kind = SectionKind::Text;
}

FormatSection compileSection(const QString &text)
{
    FormatSection section;
    std::vector<RawToken> raw = tokenize(text, section);
    if (std::any_of(raw.begin(), raw.end(), isDateToken))
        resolveDateSection(raw, section);
    else
        resolveNumberSection(raw, section);
    section.hasTextValue = std::any_of(raw.begin(), raw.end(),
                                       [](const RawToken &t) { return isKind(t, TokenKind::TextValue); });
    for (RawToken &t : raw) {
        if (t.token.kind == TokenKind::Literal && t.token.text.isEmpty())
            continue;
        if (t.token.kind == TokenKind::Literal && !section.tokens.empty()
            && section.tokens.back().kind == TokenKind::Literal)
            section.tokens.back().text += t.token.text;
        else
            section.tokens.push_back(std::move(t.token));
    }
    return section;
}

} // namespace

std::vector<FormatSection> FormatCodeParser::parse(const QString &code)
{
    std::vector<FormatSection> sections;
    for (const QString &text : splitSections(code))
        sections.push_back(compileSection(text));
    return sections;
}

} // namespace vesk::workbook
