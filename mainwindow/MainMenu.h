#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace vesk {

// The main window's menu: File, Options, Styles, Help and the hidden Test item, in this
// order. The window connects the items to its commands.
struct MainMenu
{
    explicit MainMenu(QMenuBar &bar);

    QAction *ImportTemplate1; // "Import data definitions"
    QAction *Import1;
    QAction *Export1;
    QAction *Printersetup1;
    QAction *Exit1;
    QAction *Mineraltablepath1;
    QMenu *Styles1; // one item per visual style, added by the style command
    QAction *About1;
    QAction *Test1; // never shown, so the user cannot reach it
};

} // namespace vesk
