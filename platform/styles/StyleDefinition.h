#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>

#include <utility>

class QStyle;

namespace vesk {

// One look the style manager can put on every window: a Qt style to draw with and the colours
// to draw in. A definition that gives neither the button nor the window colour keeps the
// drawing style's own standard palette but for the colours it gives.
struct StyleDefinition
{
    using RoleColour = std::pair<QPalette::ColorRole, QColor>;

    QString name;           // the display name, as the menu and the settings file show it
    QString baseStyle;      // a key of QStyleFactory, e.g. "Fusion"
    QList<RoleColour> colours;         // for every colour group
    QList<RoleColour> disabledColours; // on top of those, for disabled controls only

    // The palette of this look over base, the style made from baseStyle. Where the button or
    // the window colour is given, the bevel shades (light, mid, dark, shadow) follow from them
    // unless given.
    QPalette palette(const QStyle &base) const;
};

} // namespace vesk
