/*
 * Builds the main window's menu bar and keeps a pointer to each item the window connects. Every
 * menu and item gets an object name, so it can be found by name.
 */
#include "mainwindow/MainMenu.h"

#include <QMenuBar>

namespace vesk {

namespace {

QAction *item(QMenu &menu, const char *caption, const char *name)
{
    // A "&" in the caption marks the letter of the item's keyboard accelerator.
    QAction *action = menu.addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

MainMenu::MainMenu(QMenuBar &bar)
{
    QMenu *file = bar.addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    ImportTemplate1 = item(*file, "Import data definitions", "ImportTemplate1");
    Import1 = item(*file, "&Import", "Import1");
    file->addSeparator();
    Export1 = item(*file, "&Export results", "Export1");
    file->addSeparator();
    Printersetup1 = item(*file, "Printer se&tup", "Printersetup1");
    file->addSeparator();
    Exit1 = item(*file, "E&xit", "Exit1");

    QMenu *options = bar.addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    Mineraltablepath1 = item(*options, "&Mineral table path", "Mineraltablepath1");

    // Styles is kept as a menu rather than an action and is left empty here.
    Styles1 = bar.addMenu(QStringLiteral("&Styles"));
    Styles1->setObjectName(QStringLiteral("Styles1"));

    QMenu *help = bar.addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    About1 = item(*help, "&About", "About1");

    // Test is an action placed on the bar itself, not inside a menu, and it is hidden from the
    // start.
    Test1 = bar.addAction(QStringLiteral("&Test"));
    Test1->setObjectName(QStringLiteral("Test1"));
    Test1->setVisible(false);
}

} // namespace vesk
