#pragma once

#include "platform/workbook/Workbook.h"

#include <QLocale>
#include <QString>

#include <map>
#include <utility>
#include <variant>

namespace vesk::test {

// A one-sheet workbook made in the test: cells by (row, column), each a text or a number
// with a number format code ("General" when none is given).
class TestSheet
{
public:
    struct Number
    {
        double value;
        const char *format = "General";
    };
    using Value = std::variant<QString, Number>;

    TestSheet &set(int row, int column, const QString &text);
    TestSheet &set(int row, int column, const char *text) { return set(row, column, QString::fromUtf8(text)); }
    TestSheet &set(int row, int column, Number number);

    workbook::Workbook build(const QLocale &locale = QLocale::c(),
                             workbook::FileFormat format = workbook::FileFormat::Xlsx) const;

private:
    std::map<std::pair<int, int>, Value> m_cells;
};

} // namespace vesk::test
