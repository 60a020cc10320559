#pragma once

#include <QString>
#include <QStringView>

namespace vesk {

// Cells of the printed page. Every cell is right-aligned in its width and never cut: a text
// or number longer than the width prints whole and pushes the rest of its line right.

// The text right-aligned in width characters.
QString FormatTextCell(QStringView text, int width);

// The value in fixed point with the given number of decimals, right-aligned in width
// characters. The magnitude is rounded with halves away from zero, decided on its decimal
// expansion to 18 significant digits; every value below zero keeps its minus sign, even
// when it rounds to zero (-0.001 gives "-0.00").
QString FormatNumberCell(double value, int width, int decimals = 2);

} // namespace vesk
