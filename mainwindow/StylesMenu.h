#pragma once

#include <QString>

class QAction;
class QMenu;

namespace vesk {

struct VeskSettings;

// The items of the main window's "&Styles" menu: one checkable item per look that the style
// manager offers, the active look checked. Choosing an item applies its look and keeps the
// settings' StyleName and the data module's ChosenStyle in step; the settings file takes the
// choice at the next close.
class StylesMenu
{
public:
    StylesMenu(QMenu &menu, VeskSettings &settings, QString &chosenStyle);

    // Adds one item per look, in the style manager's order. Done once, at window creation.
    void fill();

    // The click handler of every item.
    void StyleClick(QAction *item);

private:
    QMenu &m_menu;
    VeskSettings &m_settings;
    QString &m_chosenStyle;
};

} // namespace vesk
