#pragma once

#include <QStringView>

#include <optional>

namespace vesk {

// Converts a decimal number written with "." as its decimal point, whatever the user's
// regional settings: leading blanks, an optional sign, digits with an optional fraction after
// the point, an optional exponent ("E" or "e", an optional sign, at least one digit), and
// nothing after it. Gives nothing when the text does not convert completely (the empty text
// too) or its value lies beyond the double range.
std::optional<double> parseDotDecimal(QStringView text);

} // namespace vesk
