/*
 * Converts an ISO 8601 date and time text into a spreadsheet serial day number. The readers take a
 * string_view by reference and consume it from the front. The date is counted in days from 1970 by
 * daysFromCivil and shifted by the epoch of the chosen date system. The time is added as a
 * fraction of a day, and only a zone suffix may follow it. Any character that does not fit makes
 * the whole result empty.
 */
#include "platform/workbook/IsoDateTime.h"

#include <cstdint>

namespace vesk::workbook {

namespace {

// In the 1900 system, dates from March 1900 on count from 1899-12-30, and earlier dates count from
// 1899-12-31, which makes 1900-01-01 serial 1.
constexpr std::int64_t day1899_12_30 = -25569; // days from 1970-01-01
constexpr std::int64_t day1899_12_31 = -25568;
constexpr std::int64_t day1900_03_01 = -25508;
constexpr std::int64_t day1904_01_01 = -24107;
constexpr double phantomLeapDay = 60.0; // 1900-02-29 of the 1900 system

// Reads exactly `digits` decimal digits.
bool readDigits(std::string_view &text, int digits, int &value)
{
    // On failure the text is left unconsumed, but value may already hold part of the digits.
    if (text.size() < static_cast<std::size_t>(digits))
        return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

bool readChar(std::string_view &text, char expected)
{
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days of a proleptic Gregorian date from 1970-01-01.
std::int64_t daysFromCivil(int year, int month, int day)
{
    // Starting the year in March puts the leap day at its end: 2024-02-29 counts as day
    // (153*11+2)/5 + 28 = 365 of the year that began in March 2023.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01; for 1970-01-01 the sum is exactly
    // 719468, giving 0.
    return era * 146097 + dayOfEra - 719468;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff" as a fraction of a day.
bool readTime(std::string_view &text, double &fraction)
{
    int hour = 0;
    int minute = 0;
    if (!readDigits(text, 2, hour) || !readChar(text, ':') || !readDigits(text, 2, minute)
        || hour > 23 || minute > 59)
        return false;
    int wholeSecond = 0;
    double second = 0.0;
    if (readChar(text, ':')) {
        if (!readDigits(text, 2, wholeSecond) || wholeSecond > 59)
            return false;
        second = wholeSecond;
        if (readChar(text, '.')) {
            double unit = 0.1;
            std::size_t digits = 0;
            // Any number of fraction digits is read; "30." with none is rejected.
            for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
                second += (text[digits] - '0') * unit;
                unit /= 10.0;
            }
            if (digits == 0)
                return false;
            text.remove_prefix(digits);
        }
    }
    // For example, 13:45:30.5 gives 49530.5 / 86400, about 0.5733.
    fraction = ((hour * 60.0 + minute) * 60.0 + second) / 86400.0;
    return true;
}

// "Z", "+hh:mm", "-hh:mm" or nothing.
bool readZone(std::string_view text)
{
    if (text.empty() || text == "Z")
        return true;
    int hour = 0;
    int minute = 0;
    // The zone must end the text, with an hour of at most 14.
    return (readChar(text, '+') || readChar(text, '-')) && readDigits(text, 2, hour)
           && readChar(text, ':') && readDigits(text, 2, minute) && text.empty() && hour <= 14
           && minute <= 59;
}

std::optional<double> serialOfDate(int year, int month, int day, bool date1904)
{
    // 1900-02-29 does not exist, but the 1900 system counts it as serial 60; it is checked before
    // the validation below, which would reject it.
    if (!date1904 && year == 1900 && month == 2 && day == 29)
        return phantomLeapDay;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    const std::int64_t days = daysFromCivil(year, month, day);
    std::int64_t serial = 0;
    if (date1904)
        serial = days - day1904_01_01;
    else
        serial = days - (days < day1900_03_01 ? day1899_12_31 : day1899_12_30);
    // Dates before the system's epoch have no serial; in the 1900 system, 1899-12-31 gives 0 and
    // is still accepted.
    if (serial < 0)
        return std::nullopt;
    return static_cast<double>(serial);
}

} // namespace

std::optional<double> serialFromIsoDateTime(std::string_view text, bool date1904)
{
    double serial = 0.0;
    bool hasTime = true;
    // A ':' as the third character means a time alone, so the date part stays at serial 0.
    if (text.size() > 2 && text[2] == ':') {
        // a time of day alone counts from day 0
    } else {
        int year = 0;
        int month = 0;
        int day = 0;
        if (!readDigits(text, 4, year) || !readChar(text, '-') || !readDigits(text, 2, month)
            || !readChar(text, '-') || !readDigits(text, 2, day))
            return std::nullopt;
        const std::optional<double> date = serialOfDate(year, month, day, date1904);
        if (!date)
            return std::nullopt;
        serial = *date;
        // A date without 'T' has no time, so any remaining text must be a zone; "2024-02-29Z" is
        // accepted.
        hasTime = readChar(text, 'T');
    }
    double fraction = 0.0;
    if (hasTime && !readTime(text, fraction))
        return std::nullopt;
    if (!readZone(text))
        return std::nullopt;
    return serial + fraction;
}

} // namespace vesk::workbook
