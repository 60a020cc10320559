/*
 * Splits a serial date-time into calendar and clock fields. The value is first rounded once to
 * whole units of 10^-fractionDigits seconds. The day count is then mapped to a proleptic Gregorian
 * date, with the 1900 system's phantom leap day handled on its own. The remainder of the day gives
 * the hour, minute, second and fraction.
 */
#include "platform/workbook/SerialDateTime.h"

#include <cmath>

namespace vesk::workbook {

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t lastDay1900 = 2958465; // 9999-12-31
constexpr std::int64_t lastDay1904 = 2957003;
constexpr std::int64_t phantomLeapDay = 60;   // 1900-02-29 of the 1900 system
constexpr std::int64_t day1899_12_30 = -25569; // days from 1970-01-01
constexpr std::int64_t day1899_12_31 = -25568;
constexpr std::int64_t day1904_01_01 = -24107;

struct CivilDate
{
    int year;
    int month;
    int day;
};

// Proleptic Gregorian date of a day count from 1970-01-01.
CivilDate civilFromDays(std::int64_t days)
{
    // Counts whole eras and then years that start in March, so that a leap day falls at the end of
    // its year. The month index is then mapped back so that January is 1. January and February
    // belong to the calendar year after the one in which their March-based year began.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Up to day 59 (1900-02-28) the offset is from 1899-12-31, so day 1 is 1900-01-01. From day 61 on,
// the offset is one day earlier, so day 61 is 1900-03-01 and the phantom day 60 lies between them.
CivilDate dateOf1900(std::int64_t day)
{
    if (day == 0)
        return {1900, 1, 0};
    if (day == phantomLeapDay)
        return {1900, 2, 29};
    return civilFromDays(day < phantomLeapDay ? day1899_12_31 + day : day1899_12_30 + day);
}

} // namespace

std::optional<SerialDateTime> SerialDateTime::fromSerial(double serial, bool date1904,
                                                         int fractionDigits)
{
    if (!(std::isfinite(serial) && serial >= 0.0))
        return std::nullopt;
    const std::int64_t lastDay = date1904 ? lastDay1904 : lastDay1900;
    // Rejecting these values before rounding also keeps the product below within the range of
    // llround.
    if (serial >= static_cast<double>(lastDay + 1))
        return std::nullopt;

    std::int64_t unitsPerSecond = 1;
    for (int i = 0; i < fractionDigits; ++i)
        unitsPerSecond *= 10;
    const std::int64_t unitsPerDay = secondsPerDay * unitsPerSecond;
    const auto total = static_cast<std::int64_t>(
        std::llround(serial * static_cast<double>(unitsPerDay)));
    const std::int64_t day = total / unitsPerDay;
    // Rounding can still carry a value just below the limit into the day after the last one. For
    // example, 2958465.9999999 with 0 digits rounds to day 2958466 and gives nothing.
    if (day > lastDay)
        return std::nullopt;

    SerialDateTime result;
    result.totalUnits = total;
    const CivilDate date = date1904 ? civilFromDays(day1904_01_01 + day) : dateOf1900(day);
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    // 1900-01-01 counts as a Sunday in the 1900 system; 1904-01-01 was a Friday.
    result.weekday = static_cast<int>((day + (date1904 ? 5 : 6)) % 7);

    // Example: 1.5 with 0 digits is 129600 units, which is day 1 plus 43200 seconds, so 12:00:00.
    const std::int64_t timeUnits = total % unitsPerDay;
    const std::int64_t seconds = timeUnits / unitsPerSecond;
    result.fraction = static_cast<int>(timeUnits % unitsPerSecond);
    result.hour = static_cast<int>(seconds / 3600);
    result.minute = static_cast<int>(seconds / 60 % 60);
    result.second = static_cast<int>(seconds % 60);
    return result;
}

} // namespace vesk::workbook
