/*
 * Holds two settings commands. One edits the mineral table path through an input box, and the
 * other shows four configured paths in turn.
 */
#include "mainwindow/SettingsCommands.h"

#include "platform/dialogs/Dialogs.h"
#include "tables/VeskSettings.h"

namespace vesk {

void EditMineralTablePath(VeskSettings &settings, QWidget *parent)
{
    // Paths keep their letters as typed: folder names on this system are case-sensitive.
    const QString typed = dialogs().inputText(parent, QStringLiteral("Path definition"),
                                              QStringLiteral("Mineral table export path is "),
                                              settings.MineralTablePath);
    // A typed path with a line break is refused, and the setting keeps its old value.
    if (refusePathWithLineBreak(parent, typed))
        return;
    settings.MineralTablePath = typed;
}

void ShowSettingsPaths(const VeskSettings &settings, QWidget *parent)
{
    // Four message boxes appear one after another, each waiting for the user, in this order.
    for (const QString *path : {&settings.InternalFilesPath, &settings.MineralTablePath,
                                &settings.DataSheetPath, &settings.TemplatePath})
        dialogs().message(parent, *path);
}

} // namespace vesk
