/*
 * Renders a date-time format section for one value. SerialDateTime splits the value into calendar
 * and clock fields, taking the 1904 date system and the section's second decimals into account; a
 * value it cannot place shows as ########. A section tied to the regional settings is rendered
 * whole by QLocale. Otherwise each token is appended in order, with month and day names from the
 * section's name locale when it has one and from built-in English tables when not.
 */
#include "platform/workbook/SectionRenderers.h"
#include "platform/workbook/SerialDateTime.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace vesk::workbook {

namespace {

// English fallback names, indexed by month minus one and by weekday with 0 as Sunday.
constexpr std::array<const char *, 12> monthNames{
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
constexpr std::array<const char *, 7> dayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The value in decimal with leading zeros up to width digits.
void appendPadded(QString &out, std::int64_t value, int width)
{
    std::array<char, 24> buffer{};
    // Width 0 pads nothing, and a value longer than width is written whole, so 2024 at width 2
    // stays 2024.
    const char *end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    const auto length = static_cast<int>(end - buffer.data());
    for (int i = length; i < width; ++i)
        out += QLatin1Char('0');
    out += QLatin1StringView(buffer.data(), length);
}

// "mmm" the short name, "mmmm" the full name, "mmmmm" its first letter.
void appendMonth(QString &out, int month, int width, const std::optional<QLocale> &names)
{
    // 'm' and 'mm' are numbers; for names, width 3 takes the short form and widths 4 and 5 the
    // long form, of which 5 keeps only the first letter.
    if (width <= 2) {
        appendPadded(out, month, width);
        return;
    }
    if (names) {
        const QString name = names->monthName(month, width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        out += width == 5 ? name.left(1) : name;
        return;
    }
    const QLatin1StringView name(monthNames[static_cast<std::size_t>(month - 1)]);
    out += width == 3 ? name.left(3) : width == 4 ? name : name.left(1);
}

void appendDay(QString &out, const SerialDateTime &t, int width, const std::optional<QLocale> &names)
{
    if (width <= 2) {
        appendPadded(out, t.day, width);
        return;
    }
    if (names) {
        const int qtDay = t.weekday == 0 ? 7 : t.weekday; // Qt counts Monday 1 to Sunday 7
        out += names->dayName(qtDay, width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        return;
    }
    const QLatin1StringView name(dayNames[static_cast<std::size_t>(t.weekday)]);
    out += width == 3 ? name.left(3) : name;
}

// The long date or time of the user's regional settings. The time zone that Qt's long time
// form may carry means nothing for a worksheet value and is left out.
QString systemText(SystemFormat form, const SerialDateTime &t, const QLocale &locale)
{
    if (form == SystemFormat::LongDate)
        return locale.toString(QDate(t.year, t.month, std::max(t.day, 1)), QLocale::LongFormat);
    QString pattern;
    bool quoted = false;
    // Drops each unquoted 't' (the zone) from the pattern while keeping quoted text and the quotes
    // themselves; trimming then removes the space the zone left.
    for (const QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            pattern += c;
    }
    return locale.toString(QTime(t.hour, t.minute, t.second), pattern.trimmed());
}

// "AM/PM" shows "AM" or "PM" as written; "A/P" shows "A" or "P".
QString amPmText(const QString &written, int hour)
{
    const qsizetype bar = written.indexOf(QLatin1Char('/'));
    // The text before the slash for hours 0 to 11, the text after it for 12 to 23.
    return hour < 12 ? written.left(bar) : written.mid(bar + 1);
}

std::int64_t powerOfTen(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

} // namespace

QString unshowableDateText()
{
    return QStringLiteral("########");
}

QString renderDateTimeSection(const FormatSection &section, double magnitude, const FormatContext &context)
{
    const auto time = SerialDateTime::fromSerial(magnitude, context.date1904, section.secondDecimals);
    if (!time)
        return unshowableDateText();
    if (section.systemFormat != SystemFormat::None)
        return systemText(section.systemFormat, *time, context.locale);
    // Elapsed totals and the second's fraction are counted in these units: 100 per second for a
    // section with 'ss.00', 1 for none.
    const std::int64_t unitsPerSecond = powerOfTen(section.secondDecimals);

    QString out;
    out.reserve(32);
    // Shows the first decimals digits of the fraction, truncated: with 3 section decimals and a
    // fraction of 456, one decimal shows '.4' and two show '.45'.
    const auto appendSecondFraction = [&](int decimals) {
        if (decimals == 0)
            return;
        const std::int64_t shown = time->fraction / powerOfTen(section.secondDecimals - decimals);
        out += context.decimalSeparator;
        appendPadded(out, shown, decimals);
    };
    for (const FormatToken &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Year:
            // 'yy' shows the last two digits zero-padded (2007 as 07); longer year tokens show
            // four digits.
            appendPadded(out, token.width <= 2 ? time->year % 100 : time->year, token.width <= 2 ? 2 : 4);
            break;
        case TokenKind::Month:
            appendMonth(out, time->month, token.width, section.nameLocale);
            break;
        case TokenKind::Day:
            appendDay(out, *time, token.width, section.nameLocale);
            break;
        case TokenKind::Hour: {
            int hour = time->hour;
            // Under AM/PM, hour 0 shows as 12 and hour 13 as 1.
            if (section.twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            appendPadded(out, hour, token.width);
            break;
        }
        case TokenKind::Minute:
            appendPadded(out, time->minute, token.width);
            break;
        case TokenKind::Second:
            appendPadded(out, time->second, token.width);
            appendSecondFraction(token.decimals);
            break;
        case TokenKind::ElapsedHours:
            // Elapsed tokens divide the whole duration, so 25 h 30 min shows [h] as 25 instead of
            // wrapping at a day; the quotient truncates.
            appendPadded(out, time->totalUnits / (3600 * unitsPerSecond), token.width);
            break;
        case TokenKind::ElapsedMinutes:
            appendPadded(out, time->totalUnits / (60 * unitsPerSecond), token.width);
            break;
        case TokenKind::ElapsedSeconds:
            appendPadded(out, time->totalUnits / unitsPerSecond, token.width);
            appendSecondFraction(token.decimals);
            break;
        case TokenKind::AmPm:
            out += amPmText(token.text, time->hour);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace vesk::workbook
