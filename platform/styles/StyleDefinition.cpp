/*
 * Builds a look's palette. colourOf finds a role in a colour list and returns the first match or a
 * fallback, and palette lays the given colours over the base style's standard palette.
 */
#include "platform/styles/StyleDefinition.h"

#include <QStyle>

namespace vesk {

namespace {

QColor colourOf(const QList<StyleDefinition::RoleColour> &colours, QPalette::ColorRole role,
                const QColor &fallback)
{
    for (const auto &[givenRole, colour] : colours) {
        if (givenRole == role)
            return colour;
    }
    return fallback;
}

} // namespace

QPalette StyleDefinition::palette(const QStyle &base) const
{
    const QPalette standard = base.standardPalette();
    const auto given = [this](QPalette::ColorRole role) {
        // An invalid QColor as the fallback marks a role that the definition leaves out.
        return colourOf(colours, role, QColor()).isValid();
    };
    QPalette result = standard;
    if (given(QPalette::Button) || given(QPalette::Window)) {
        // This constructor derives the bevel shades from the button and window colours; whichever
        // of the two is missing comes from the standard palette.
        result = QPalette(colourOf(colours, QPalette::Button, standard.color(QPalette::Button)),
                          colourOf(colours, QPalette::Window, standard.color(QPalette::Window)));
    }
    for (const auto &[role, colour] : colours)
        result.setColor(role, colour);
    // Disabled colours go last, so for disabled controls they win over the colours set for all
    // groups.
    for (const auto &[role, colour] : disabledColours)
        result.setColor(QPalette::Disabled, role, colour);
    return result;
}

} // namespace vesk
