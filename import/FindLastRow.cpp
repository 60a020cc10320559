/*
 * Finds the last filled row below the From row in one column. It steps down one row at a time and
 * reports the row before the first cell that is empty after trimming.
 */
#include "import/FindLastRow.h"

#include "import/ColumnLetterToNumber.h"
#include "import/TrimBlanks.h"
#include "import/WholeNumber.h"
#include "platform/Error.h"

namespace vesk {

namespace {

int scanColumn(const QString &letters)
{
    try {
        return ColumnLetterToNumber(letters);
    } catch (const Error &) {
        return 1; // no letters: the first column
    }
}

bool isFilled(const workbook::Workbook &book, std::int64_t row, int column)
{
    try {
        return !trimBlanksAndControls(book.displayedText(static_cast<int>(row), column)).isEmpty();
    } catch (const Error &) {
        return true; // an unreadable cell counts as a filled one
    }
}

} // namespace

LastRowResult findLastRow(const workbook::Workbook &book, const QString &fromRowText,
                          const QString &columnLetters)
{
    LastRowResult result;
    result.fromRow = parseWholeNumber(fromRowText);
    if (!result.fromRow) {
        result.message = QStringLiteral("Incorrect value entered for From row");
        return result;
    }
    const int column = scanColumn(columnLetters);
    // For an unaddressable column the first pass breaks at once, leaving toRow at the From row,
    // clamped to 0.
    const bool columnReadable = column >= 1 && column <= book.maxColumnCount();
    const std::int64_t lastRow = book.maxRowCount();

    std::int64_t row = *result.fromRow;
    while (true) {
        ++row;
        // toRow is set before each check, so every exit reports the row before the current one.
        // From 3 with rows 4 and 5 filled and row 6 empty gives 5.
        result.toRow = row - 1 < 0 ? 0 : static_cast<std::int32_t>(row - 1);
        if (!columnReadable || row > lastRow)
            break;
        if (row < 1) {
            row = 0; // rows before the first count as filled: go on from row 1
            continue;
        }
        if (!isFilled(book, row, column))
            break;
    }
    return result;
}

} // namespace vesk
