/*
 * Compiles a number format code into one FormatSection per section. FormatTokenizer splits the
 * code and turns each section into raw tokens, filling some section fields itself. Raw tokens
 * whose meaning depends on context (an 'm', a point, a slash, a comma) are resolved here,
 * differently for date and for number sections. A section with any date token is read as a date;
 * otherwise the fraction bar is found first, and then points, exponents and commas are settled in
 * one pass. The resolved tokens are finally merged into the section's list, with adjacent literals
 * joined into one.
 */
#include "platform/workbook/FormatCodeParser.h"

#include "platform/workbook/FormatTokenizer.h"

#include <algorithm>
#include <utility>

namespace vesk::workbook {

namespace {

// 'ss.0000' keeps three decimals; the extra zero is erased along with the others.
constexpr int maxSecondDecimals = 3;

bool isDateToken(const RawToken &t)
{
    if (t.raw == RawKind::MonthOrMinute)
        return true;
    if (t.raw != RawKind::Token)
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
    return t.raw == RawKind::Token && t.token.kind == kind;
}

// An 'm' right after hours or right before seconds counts minutes, otherwise months.
bool isMinute(const std::vector<RawToken> &tokens, std::size_t at)
{
    // Three or more letters always name the month.
    if (tokens[at].token.width > 2)
        return false;
    // Only the nearest date token on each side counts: 'h:mm' and 'mm:ss' give minutes, while
    // 'mm/dd' and 'h d mm' give months.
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
    // A date value is never scaled by a percent sign that the tokenizer counted.
    section.percent = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        RawToken &t = raw[i];
        if (t.raw == RawKind::MonthOrMinute) {
            t.token.kind = isMinute(raw, i) ? TokenKind::Minute : TokenKind::Month;
        } else if (t.raw == RawKind::Point && i > 0
                   && (isKind(raw[i - 1], TokenKind::Second) || isKind(raw[i - 1], TokenKind::ElapsedSeconds))) {
            // "ss.00": the zeros after the point show the second's fraction.
            std::size_t end = i + 1;
            while (end < raw.size() && isKind(raw[end], TokenKind::Digit) && raw[end].token.placeholder == '0')
                ++end;
            // Only '0' placeholders count; with no zero after the point, the point falls through
            // and is shown as a literal.
            const int decimals = std::min(static_cast<int>(end - i - 1), maxSecondDecimals);
            if (decimals > 0) {
                raw[i - 1].token.decimals = decimals;
                section.secondDecimals = std::max(section.secondDecimals, decimals);
                raw.erase(raw.begin() + static_cast<std::ptrdiff_t>(i),
                          raw.begin() + static_cast<std::ptrdiff_t>(end));
                // After the erase, stepping back one makes the loop's increment land on the token
                // that followed the erased zeros.
                --i;
                continue;
            }
        } else if (isKind(t, TokenKind::AmPm)) {
            section.twelveHour = true;
        }
        // Points, slashes and commas are literal in a date, and so are number placeholders, 'E'
        // and General; a resolved month or minute keeps its raw kind.
        if (t.raw != RawKind::MonthOrMinute && t.raw != RawKind::Token)
            t.token.kind = TokenKind::Literal;
        if (t.token.kind == TokenKind::Digit || t.token.kind == TokenKind::Exponent
            || t.token.kind == TokenKind::General)
            t.token.kind = TokenKind::Literal;
    }
}

// A literal of exactly one character from '1' to '9', so a written denominator never starts with
// 0.
bool isLiteralDigit(const RawToken &t)
{
    return t.raw == RawKind::Token && t.token.kind == TokenKind::Literal && t.token.text.size() == 1
        && t.token.text[0] >= QLatin1Char('1') && t.token.text[0] <= QLatin1Char('9');
}

// A '/' right after a digit placeholder and before a placeholder or a digit is a fraction bar.
std::size_t findFractionBar(const std::vector<RawToken> &raw)
{
    // Starts at 1 and stops one short of the end because the bar needs a token on each side; no
    // bar gives raw.size().
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i].raw == RawKind::Slash && isKind(raw[i - 1], TokenKind::Digit)
            && (isKind(raw[i + 1], TokenKind::Digit) || isLiteralDigit(raw[i + 1])))
            return i;
    }
    return raw.size();
}

void resolveFraction(std::vector<RawToken> &raw, std::size_t bar, FormatSection &section)
{
    section.kind = SectionKind::Fraction;
    raw[bar].raw = RawKind::Token;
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
    // '# ?/16' gives a fixed denominator of 16 and erases the written digits; nine or more digits
    // give 99999999.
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
    // Placeholders after the denominator take no digits and are shown as literals.
    for (std::size_t i = end; i < raw.size(); ++i) {
        if (isKind(raw[i], TokenKind::Digit))
            raw[i].token.kind = TokenKind::Literal;
    }
}

// A run of ',' between digit placeholders groups thousands; after the last placeholder each
// one divides by 1000; elsewhere it is shown as written.
void resolveCommas(std::vector<RawToken> &raw, std::size_t first, bool afterPoint, bool afterExponent,
                   FormatSection &section)
{
    std::size_t end = first;
    while (end < raw.size() && raw[end].raw == RawKind::Comma)
        ++end;
    const bool digitBefore = first > 0 && isKind(raw[first - 1], TokenKind::Digit);
    const bool digitAfter = end < raw.size() && isKind(raw[end], TokenKind::Digit);
    // In '#,##0' the run groups thousands, but a run among decimals does not turn grouping on; a
    // trailing run adds its comma count to thousandsScale, so '#,##0,,' both groups and adds 2.
    if (digitBefore && digitAfter)
        section.grouping = section.grouping || !afterPoint;
    else if (digitBefore && !afterExponent) // a scientific text shows the value itself
        section.thousandsScale += static_cast<int>(end - first);
    // Each comma becomes a literal; after a placeholder its text is cleared, so '0,' scales and
    // shows no comma, while a leading ',0' keeps its comma as written.
    for (std::size_t i = first; i < end; ++i) {
        raw[i].raw = RawKind::Token;
        raw[i].token.kind = TokenKind::Literal;
        if (digitBefore)
            raw[i].token.text.clear(); // shown through the separators, not as itself
    }
}

bool hasPointBefore(const std::vector<RawToken> &raw, std::size_t end)
{
    return std::any_of(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const RawToken &t) { return t.raw == RawKind::Point; });
}

// A number code that no spreadsheet shows as written, and whose placeholders would show other
// digits than the value's: the value shows as General instead, under the section's condition.
void showAsGeneral(std::vector<RawToken> &raw, FormatSection &section)
{
    // Only the condition survives; every count and flag set so far is discarded, and one General
    // token replaces all the tokens.
    FormatSection general;
    general.kind = SectionKind::General;
    general.condition = section.condition;
    section = std::move(general);
    RawToken token;
    token.token.kind = TokenKind::General;
    raw.assign(1, token);
}

void resolveNumberSection(std::vector<RawToken> &raw, FormatSection &section)
{
    const std::size_t bar = findFractionBar(raw);
    // The bar is resolved before the pass below, so that points and exponents in a fraction are
    // made literal there.
    if (bar < raw.size() && hasPointBefore(raw, bar)) {
        // A fraction with decimals ("0.0 ?/?"): its placeholders would put the whole part's
        // digits around the point (1 as "0.1").
        showAsGeneral(raw, section);
        return;
    }
    if (bar < raw.size())
        resolveFraction(raw, bar, section);

    bool afterPoint = false;
    bool afterExponent = false;
    bool hasDigits = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        RawToken &t = raw[i];
        if (t.raw == RawKind::Comma) {
            resolveCommas(raw, i, afterPoint, afterExponent, section);
            continue;
        }
        // Only the first point before any exponent, outside a fraction, is the decimal point; it
        // counts as digits for the Text check below.
        if (t.raw == RawKind::Point && !afterPoint && !afterExponent && section.kind != SectionKind::Fraction) {
            t.token.kind = TokenKind::DecimalPoint;
            afterPoint = true;
            hasDigits = true;
        } else if (t.raw != RawKind::Token) {
            t.token.kind = TokenKind::Literal; // a later point, a plain slash
        } else if (t.token.kind == TokenKind::Exponent) {
            // A second 'E', or any 'E' in a fraction, is shown as written.
            if (afterExponent || section.kind == SectionKind::Fraction) {
                t.token.kind = TokenKind::Literal;
            } else {
                afterExponent = true;
                section.kind = SectionKind::Scientific;
            }
        } else if (t.token.kind == TokenKind::Digit) {
            hasDigits = true;
            // Fraction placeholders already got their roles from resolveFraction.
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
        t.raw = RawKind::Token;
    }
    if (section.kind == SectionKind::Scientific && section.integerDigits == 0 && section.fractionDigits == 0) {
        // An exponent without a mantissa ("E+0") would show 1234.5 as "E+3".
        showAsGeneral(raw, section);
        return;
    }
    // A General token wins over any placeholders; a code with '@' and no placeholder or point is a
    // Text section.
    const bool general = std::any_of(raw.begin(), raw.end(),
                                     [](const RawToken &t) { return isKind(t, TokenKind::General); });
    if (general)
        section.kind = SectionKind::General;
    else if (!hasDigits && section.hasTextValue)
        section.kind = SectionKind::Text;
}

bool isPlainFixed(const FormatSection &section)
{
    // '0.00' and '000' are plain fixed; '#0', '0,' and '#,##0' are not, and neither is a section
    // with no tokens.
    if (section.kind != SectionKind::Number || section.tokens.empty() || section.grouping
        || section.percent != 0 || section.thousandsScale != 0)
        return false;
    int points = 0;
    for (const FormatToken &token : section.tokens) {
        if (token.kind == TokenKind::DecimalPoint)
            ++points;
        else if (token.kind != TokenKind::Digit || token.placeholder != '0')
            return false;
    }
    return points <= 1;
}

FormatSection compileSection(const QString &text)
{
    FormatSection section;
    // The tokenizer fills section fields itself, such as the system-format tag and the condition;
    // a system-format section returns with an empty token list.
    std::vector<RawToken> raw = FormatTokenizer::tokenize(text, section);
    if (section.systemFormat != SystemFormat::None) {
        // The regional settings give the whole layout; what the code writes after the tag
        // is the author's own settings and not shown.
        section.kind = SectionKind::DateTime;
        return section;
    }
    if (std::any_of(raw.begin(), raw.end(), isDateToken))
        resolveDateSection(raw, section);
    else
        resolveNumberSection(raw, section);
    // Recomputed on the final tokens, overwriting the value that the number pass used; after
    // showAsGeneral it is false.
    section.hasTextValue = std::any_of(raw.begin(), raw.end(),
                                       [](const RawToken &t) { return isKind(t, TokenKind::TextValue); });
    for (RawToken &t : raw) {
        // Emptied literals, such as cleared commas, are skipped so that they do not split a run of
        // literal text.
        if (t.token.kind == TokenKind::Literal && t.token.text.isEmpty())
            continue;
        if (t.token.kind == TokenKind::Literal && !section.tokens.empty()
            && section.tokens.back().kind == TokenKind::Literal)
            section.tokens.back().text += t.token.text;
        else
            section.tokens.push_back(std::move(t.token));
    }
    section.plainFixed = isPlainFixed(section);
    return section;
}

} // namespace

std::vector<FormatSection> FormatCodeParser::parse(const QString &code)
{
    std::vector<FormatSection> sections;
    // Sections come out in the code's order, one for each text that splitSections returns.
    for (const QString &text : FormatTokenizer::splitSections(code))
        sections.push_back(compileSection(text));
    return sections;
}

} // namespace vesk::workbook
