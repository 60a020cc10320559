#pragma once

#include <optional>
#include <string_view>

namespace vesk::workbook {

// The serial date-time number of an ISO 8601 date and time text, as cells of type "d" store
// their value: "2024-02-29", "2024-02-29T13:45:30.5", "13:45:30" (a time of day alone). A
// zone designator ("Z", "+01:00") is accepted and ignored, as the workbook keeps no zones.
// Nothing for a text that is not such a date, or a date the workbook's date system cannot
// count (before 1899-12-31 in the 1900 system, before 1904-01-01 in the 1904 system).
std::optional<double> serialFromIsoDateTime(std::string_view text, bool date1904);

} // namespace vesk::workbook
