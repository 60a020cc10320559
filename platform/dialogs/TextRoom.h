#pragma once

class QFontMetrics;

namespace vesk {

// The width in pixels that any text of so many capitals or digits needs in that font: so many
// times the widest of them. Places sized so hold upper-case names, codes and paths whole.
int roomForCapitals(const QFontMetrics &metrics, int characters);

} // namespace vesk
