#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace vesk {

// The two kinds of column a table can hold: a double-precision number, or UTF-16 text with a
// maximum length in characters.
enum class FieldType { Float, WideString };

// One column of a table's layout. A layout travels unchanged from a loaded file to the next
// save, so attributes of a column that the program does not interpret are kept as they came.
struct ColumnDef
{
    QString name;
    FieldType type = FieldType::Float;
    int size = 0; // maximum length in characters; text columns only
    std::vector<std::pair<QString, QString>> extraAttributes;

    static ColumnDef number(const QString &columnName)
    {
        return ColumnDef{columnName, FieldType::Float, 0, {}};
    }
    static ColumnDef text(const QString &columnName, int maxLength)
    {
        return ColumnDef{columnName, FieldType::WideString, maxLength, {}};
    }
};

using Layout = std::vector<ColumnDef>;

// A text as a text column of `size` characters keeps it: cut to that size, and one unit
// shorter where the cut would split a character of two UTF-16 units (a surrogate pair).
inline QString cutToColumnSize(const QString &text, int size)
{
    if (size < 0 || text.size() <= size)
        return text;
    qsizetype length = size;
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

} // namespace vesk
