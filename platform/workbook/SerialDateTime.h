#pragma once

#include <cstdint>
#include <optional>

namespace vesk::workbook {

// A serial date-time number of a workbook split into calendar fields. The 1900 system counts
// 1900-01-01 as day 1 and keeps the day 1900-02-29 that never was (day 60), so day 0 is shown
// as 1900-01-00; the 1904 system counts 1904-01-01 as day 0.
struct SerialDateTime
{
    int year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 0..31
    int weekday = 0; // 0 Sunday .. 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;           // the second's fraction in units of 10^-fractionDigits
    std::int64_t totalUnits = 0; // the whole value in units of 10^-fractionDigits seconds

    // Rounds the time to 10^-fractionDigits seconds (0 to 3 digits), as the display does;
    // nothing for a negative value or one past 9999-12-31.
    static std::optional<SerialDateTime> fromSerial(double serial, bool date1904,
                                                    int fractionDigits);
};

} // namespace vesk::workbook
