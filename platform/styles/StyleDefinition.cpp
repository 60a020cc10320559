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
    if (colours.isEmpty() && disabledColours.isEmpty())
        return standard;

    QPalette result(colourOf(colours, QPalette::Button, standard.color(QPalette::Button)),
                    colourOf(colours, QPalette::Window, standard.color(QPalette::Window)));
    for (const auto &[role, colour] : colours)
        result.setColor(role, colour);
    for (const auto &[role, colour] : disabledColours)
        result.setColor(QPalette::Disabled, role, colour);
    return result;
}

} // namespace vesk
