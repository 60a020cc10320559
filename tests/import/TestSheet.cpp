/*
 * Builds TestSheet's one-sheet workbook: set records texts and numbers by row and column, and
 * build turns them into the row, string and format lists that Workbook::load reads.
 */
#include "TestSheet.h"

namespace vesk::test {

using workbook::Cell;
using workbook::CellKind;

TestSheet &TestSheet::set(int row, int column, const QString &text)
{
    // A second value for the same cell replaces the first, and returning *this lets calls be
    // chained.
    m_cells[{row, column}] = text;
    return *this;
}

TestSheet &TestSheet::set(int row, int column, Number number)
{
    m_cells[{row, column}] = number;
    return *this;
}

workbook::Workbook TestSheet::build(const QLocale &locale, workbook::FileFormat format) const
{
    workbook::WorkbookData data;
    data.format = format;
    data.sheets.resize(1);
    data.sheets[0].name = QStringLiteral("Sheet1");
    // The map orders cells by row, then by column, so each row's cells come together and a new Row
    // is opened only when the row number changes.
    for (const auto &[at, value] : m_cells) {
        auto &rows = data.sheets[0].rows;
        if (rows.empty() || rows.back().row != at.first)
            rows.push_back(workbook::Row{at.first, -1.0, {}});
        Cell cell;
        cell.column = at.second;
        if (const auto *text = std::get_if<QString>(&value)) {
            cell.kind = CellKind::Text;
            cell.text = static_cast<int>(data.strings.size());
            data.strings.push_back(*text);
        } else {
            const Number &number = std::get<Number>(value);
            cell.kind = CellKind::Number;
            cell.number = number.value;
            const QString code = QString::fromUtf8(number.format);
            // Each format code is stored once. If "General" is the first code seen, for example,
            // every General cell gets index 0.
            auto it = std::find(data.formats.begin(), data.formats.end(), code);
            if (it == data.formats.end())
                it = data.formats.insert(data.formats.end(), code);
            cell.format = static_cast<int>(it - data.formats.begin());
        }
        rows.back().cells.push_back(cell);
    }
    // The workbook takes the locale given, which is QLocale::c() by default.
    workbook::Workbook book(locale);
    book.load(std::move(data));
    return book;
}

} // namespace vesk::test
