/*
 * Maps template rows to output rows using a list of repeated rows in template order, each holding
 * the shift that earlier repeated rows add above it. first, last and mapRows find rows by binary
 * search over that list, so addRepeatedRow must be called in increasing row order. mapArea and
 * mapAreaList rewrite area attributes. shiftFormula scans formula text for references to its own
 * sheet and hands each one to shiftReference.
 */
#include "platform/report/RowMap.h"

#include "platform/report/CellRef.h"

#include <algorithm>

namespace vesk::report {

namespace {

bool isWordChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')
           || ch == '_' || ch == '$' || ch == '.' || ch == '\\';
}

} // namespace

void RowMap::addRepeatedRow(int templateRow, int records)
{
    // Each earlier repeated row adds its records less one. With row 3 repeated for 5 records and
    // row 8 for 2, row 8 gets a shiftBefore of 4. A repeated row with no records subtracts one.
    const int before = m_repeats.empty()
                           ? 0
                           : m_repeats.back().shiftBefore + m_repeats.back().records - 1;
    m_repeats.push_back(Repeat{templateRow, records, before});
}

const RowMap::Repeat *RowMap::repeatAt(int templateRow) const
{
    const auto found = std::lower_bound(
        m_repeats.begin(), m_repeats.end(), templateRow,
        [](const Repeat &repeat, int row) { return repeat.row < row; });
    return found != m_repeats.end() && found->row == templateRow ? &*found : nullptr;
}

int RowMap::shiftAbove(int templateRow) const
{
    // This finds the first repeat at or below templateRow. Only the repeats before it lie above,
    // so a repeated row's own records never shift its first row.
    const auto below = std::lower_bound(
        m_repeats.begin(), m_repeats.end(), templateRow,
        [](const Repeat &repeat, int row) { return repeat.row < row; });
    if (below == m_repeats.begin())
        return 0;
    const Repeat &above = *(below - 1);
    // The nearest repeat above already carries every earlier shift. With the rows above, row 10
    // gets 4 + 2 - 1 = 5 and lands on row 15.
    return above.shiftBefore + above.records - 1;
}

bool RowMap::isRepeated(int templateRow) const
{
    return repeatAt(templateRow) != nullptr;
}

int RowMap::first(int templateRow) const
{
    return templateRow + shiftAbove(templateRow);
}

int RowMap::last(int templateRow) const
{
    const Repeat *repeat = repeatAt(templateRow);
    return repeat == nullptr ? first(templateRow) : first(templateRow) + repeat->records - 1;
}

std::optional<std::pair<int, int>> RowMap::mapRows(int firstRow, int lastRow) const
{
    const int top = first(firstRow);
    // Only the bottom is cut. A top past the last row leaves bottom below top, and so does a block
    // that is only a repeated row with no records (last = first - 1).
    const int bottom = std::min(last(lastRow), kMaxSheetRows);
    if (bottom < top)
        return std::nullopt;
    return std::make_pair(top, bottom);
}

std::string RowMap::mapArea(std::string_view area) const
{
    const std::size_t colon = area.find(':');
    std::optional<CellRef> from = parseCellRef(area.substr(0, colon));
    std::optional<CellRef> to =
        colon == std::string_view::npos ? from : parseCellRef(area.substr(colon + 1));
    if (!from || !to)
        return std::string(area); // whole rows or columns: left as they are
    const auto rows = mapRows(from->row, to->row);
    if (!rows)
        return std::string();
    from->row = rows->first;
    to->row = rows->second;
    std::string mapped = formatCellRef(*from);
    // A single cell in a repeated row becomes a range: "B3", with row 3 repeated for 5 records,
    // gives "B3:B7".
    if (colon != std::string_view::npos || rows->first != rows->second)
        mapped += ':' + formatCellRef(*to);
    return mapped;
}

std::string RowMap::mapAreaList(std::string_view areas) const
{
    std::string mapped;
    std::size_t start = 0;
    while (start < areas.size()) {
        std::size_t end = areas.find(' ', start);
        if (end == std::string_view::npos)
            end = areas.size();
        const std::string area = mapArea(areas.substr(start, end - start));
        // Areas that are gone are dropped, and so are the empty pieces between doubled spaces.
        if (!area.empty())
            mapped += (mapped.empty() ? "" : " ") + area;
        start = end + 1;
    }
    return mapped;
}

std::string RowMap::shiftReference(std::string_view reference, int ownRow, int record) const
{
    const std::size_t colon = reference.find(':');
    std::optional<CellRef> from = parseCellRef(reference.substr(0, colon));
    if (colon == std::string_view::npos) {
        // From a record's row, a reference to the formula's own row follows that record unless its
        // row is absolute. In row 3, with nothing repeated above, record 2 turns "B3" into "B5"
        // and leaves "B$3" as "B$3".
        if (from->row == ownRow && record >= 0) {
            from->row = first(ownRow) + (from->absoluteRow ? 0 : record);
        } else {
            from->row = first(from->row);
            if (from->row > kMaxSheetRows)
                return "#REF!";
        }
        return formatCellRef(*from);
    }
    std::optional<CellRef> to = parseCellRef(reference.substr(colon + 1));
    if (record >= 0 && from->row == ownRow && to->row == ownRow) {
        from->row = first(ownRow) + (from->absoluteRow ? 0 : record);
        to->row = first(ownRow) + (to->absoluteRow ? 0 : record);
    } else {
        // Any other range grows or shrinks with the repeated rows inside it, as mapRows gives.
        const auto rows = mapRows(from->row, to->row);
        if (!rows)
            return "#REF!";
        from->row = rows->first;
        to->row = rows->second;
    }
    return formatCellRef(*from) + ':' + formatCellRef(*to);
}

std::string RowMap::shiftFormula(std::string_view formula, int ownRow, int record) const
{
    std::string shifted;
    shifted.reserve(formula.size() + 8);
    bool qualified = false; // the next reference names another sheet: left alone
    std::size_t at = 0;
    while (at < formula.size()) {
        const char ch = formula[at];
        if (ch == '"' || ch == '\'') {
            // A text literal or a quoted sheet name, its quote doubled inside.
            std::size_t end = at + 1;
            while (end < formula.size()) {
                if (formula[end] == ch) {
                    if (end + 1 < formula.size() && formula[end + 1] == ch) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = std::min(end + 1, formula.size());
            shifted.append(formula.substr(at, end - at));
            // A quoted sheet name followed by '!' leaves the next reference unshifted.
            qualified = ch == '\'' && end < formula.size() && formula[end] == '!';
            at = end;
            continue;
        }
        if (!isWordChar(ch)) {
            shifted += ch;
            // '!' keeps the flag set, so the reference after a sheet name stays as written.
            if (ch != '!')
                qualified = false;
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < formula.size() && isWordChar(formula[end]))
            ++end;
        std::string_view word = formula.substr(at, end - at);
        if (end < formula.size() && formula[end] == '!') {
            shifted.append(word);
            qualified = true;
            at = end;
            continue;
        }
        // A word before '(' is a function name even when it reads like a cell, as "LOG10(" does.
        const bool isCall = end < formula.size() && formula[end] == '(';
        if (isCall || !parseCellRef(word)) {
            shifted.append(word);
            qualified = false;
            at = end;
            continue;
        }
        // A cell reference, perhaps the start of a range.
        if (end + 1 < formula.size() && formula[end] == ':') {
            std::size_t rangeEnd = end + 1;
            while (rangeEnd < formula.size() && isWordChar(formula[rangeEnd]))
                ++rangeEnd;
            // The part after ':' must be a cell reference too. Otherwise only the first part is
            // shifted, and the colon is copied as punctuation.
            if (parseCellRef(formula.substr(end + 1, rangeEnd - end - 1)))
                end = rangeEnd;
        }
        const std::string_view reference = formula.substr(at, end - at);
        shifted += qualified ? std::string(reference) : shiftReference(reference, ownRow, record);
        qualified = false;
        at = end;
    }
    return shifted;
}

} // namespace vesk::report
