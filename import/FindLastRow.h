#pragma once

#include "platform/workbook/Workbook.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vesk {

struct LastRowResult
{
    std::optional<std::int32_t> fromRow; // nothing when the From row text is not a whole number
    std::int32_t toRow = 0;              // the last filled row found; 0 after a bad From row
    QString message;                     // for a message box; empty when all went well
};

// The last-row search of the import windows: scans one column of the active sheet downwards
// from the row after the From row and gives the row before the first cell whose displayed
// text is empty once blanks and control characters are trimmed. Rows that cannot be read
// (below 1) count as filled. Empty column letters scan column A. The scan ends at the last
// row the file format allows, and at once for a column it cannot address.
LastRowResult findLastRow(const workbook::Workbook &book, const QString &fromRowText,
                          const QString &columnLetters);

} // namespace vesk
