/*
 * Sorts a sheet's rows, and each row's cells, with one shared helper that also drops duplicate
 * keys and skips the work when the input is already in order. It then orders the column-width
 * ranges and clips them. A separate function converts a base width given in digits to a width in
 * characters.
 */
#include "platform/workbook/SheetTidying.h"

#include <algorithm>
#include <cmath>

namespace vesk::workbook {

namespace {

template <typename T, typename Key>
bool ascendingOnce(const std::vector<T> &items, Key key)
{
    // Requires strictly ascending keys: equal neighbours count as out of order, so any duplicate
    // always goes through the sort and merge below.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!(key(items[i - 1]) < key(items[i])))
            return false;
    }
    return true;
}

template <typename T, typename Key>
void sortKeepingLast(std::vector<T> &items, Key key)
{
    if (ascendingOnce(items, key))
        return;
    // A stable sort keeps items with equal keys in file order, so the overwrite that follows
    // leaves the later one.
    std::stable_sort(items.begin(), items.end(),
                     [&](const T &a, const T &b) { return key(a) < key(b); });
    std::vector<T> kept;
    kept.reserve(items.size());
    for (auto &item : items) {
        if (!kept.empty() && key(kept.back()) == key(item))
            kept.back() = std::move(item);
        else
            kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

} // namespace

void tidySheet(Sheet &sheet)
{
    sortKeepingLast(sheet.rows, [](const Row &row) { return row.row; });
    for (Row &row : sheet.rows)
        sortKeepingLast(row.cells, [](const Cell &cell) { return cell.column; });

    auto &widths = sheet.columnWidths;
    std::stable_sort(widths.begin(), widths.end(),
                     [](const ColumnWidth &a, const ColumnWidth &b) { return a.first < b.first; });
    std::vector<ColumnWidth> kept;
    kept.reserve(widths.size());
    for (ColumnWidth range : widths) {
        if (!kept.empty())
            range.first = std::max(range.first, kept.back().last + 1);
        if (range.first <= range.last)
            kept.push_back(range);
    }
    widths = std::move(kept);
}

double columnWidthFromBase(int baseDigits)
{
    constexpr int digitPixels = 7;
    constexpr int paddingPixels = 5;
    // Base 8: 8*7+5 = 61 pixels, rounded up to 64; (64-5)/7 = 8.428..., which rounds to 8.43.
    const int pixels = (baseDigits * digitPixels + paddingPixels + 7) / 8 * 8;
    const double characters = static_cast<double>(pixels - paddingPixels) / digitPixels;
    return std::round(characters * 100.0) / 100.0;
}

} // namespace vesk::workbook
