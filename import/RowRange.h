#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vesk {

// The From and To row texts of an import read as whole numbers and checked against each
// other. At most one message, in the order of the checks: a bad From row hides a bad To row.
struct RowRange
{
    std::optional<std::int32_t> fromRow; // nothing when its text is no whole number
    std::optional<std::int32_t> toRow;   // nothing when not read or no whole number
    QString message; // empty when both rows are whole numbers and To is not below From

    bool isValid() const { return message.isEmpty(); }
};

RowRange readRowRange(const QString &fromRowText, const QString &toRowText);

} // namespace vesk
