#include "platform/workbook/SectionRenderers.h"
#include "platform/workbook/SerialDateTime.h"

#include <array>
#include <cstdint>

namespace vesk::workbook {

namespace {

constexpr std::array<const char *, 12> monthNames{
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
constexpr std::array<const char *, 7> dayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString padded(std::int64_t value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString monthText(int month, int width)
{
    const QString name = QString::fromLatin1(monthNames[static_cast<std::size_t>(month - 1)]);
    switch (width) {
    case 1: return QString::number(month);
    case 2: return padded(month, 2);
    case 3: return name.left(3);
    case 4: return name;
    default: return name.left(1);
    }
}

QString dayText(const SerialDateTime &t, int width)
{
    const QString name = QString::fromLatin1(dayNames[static_cast<std::size_t>(t.weekday)]);
    switch (width) {
    case 1: return QString::number(t.day);
    case 2: return padded(t.day, 2);
    case 3: return name.left(3);
    default: return name;
    }
}

// "AM/PM" shows "AM" or "PM" as written; "A/P" shows "A" or "P".
QString amPmText(const QString &written, int hour)
{
    const qsizetype bar = written.indexOf(QLatin1Char('/'));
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
    const std::int64_t unitsPerSecond = powerOfTen(section.secondDecimals);

    QString out;
    const auto appendSecondFraction = [&](int decimals) {
        if (decimals == 0)
            return;
        const std::int64_t shown = time->fraction / powerOfTen(section.secondDecimals - decimals);
        out += context.decimalSeparator + padded(shown, decimals);
    };
    for (const FormatToken &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            break;
        case TokenKind::Year:
            out += token.width <= 2 ? padded(time->year % 100, 2) : padded(time->year, 4);
            break;
        case TokenKind::Month:
            out += monthText(time->month, token.width);
            break;
        case TokenKind::Day:
            out += dayText(*time, token.width);
            break;
        case TokenKind::Hour: {
            int hour = time->hour;
            if (section.twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += padded(hour, token.width);
            break;
        }
        case TokenKind::Minute:
            out += padded(time->minute, token.width);
            break;
        case TokenKind::Second:
            out += padded(time->second, token.width);
            appendSecondFraction(token.decimals);
            break;
        case TokenKind::ElapsedHours:
            out += padded(time->totalUnits / (3600 * unitsPerSecond), token.width);
            break;
        case TokenKind::ElapsedMinutes:
            out += padded(time->totalUnits / (60 * unitsPerSecond), token.width);
            break;
        case TokenKind::ElapsedSeconds:
            out += padded(time->totalUnits / unitsPerSecond, token.width);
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
