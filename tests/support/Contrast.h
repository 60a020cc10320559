#pragma once

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, lighter first; 1 for equal colours,
// 21 for black on white. Text needs at least 4.5, marks and outlines at least 3.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace vesk::test {

inline double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace vesk::test
