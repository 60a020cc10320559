/*
 * Reads From and then To as whole numbers, stopping at the first failure, then refuses a To row
 * below From.
 */
#include "import/RowRange.h"

#include "import/WholeNumber.h"

namespace vesk {

RowRange readRowRange(const QString &fromRowText, const QString &toRowText)
{
    RowRange range;
    range.fromRow = parseWholeNumber(fromRowText);
    if (!range.fromRow) {
        range.message = QStringLiteral("Incorrect value entered for From row");
        return range;
    }
    range.toRow = parseWholeNumber(toRowText);
    if (!range.toRow) {
        range.message = QStringLiteral("Incorrect value entered for To row");
        return range;
    }
    // Both rows stay set alongside this message. Equal rows pass, so From 5 and To 5 give one row.
    if (*range.toRow < *range.fromRow)
        range.message = QStringLiteral("Incorrect values entered for rows to import");
    return range;
}

} // namespace vesk
