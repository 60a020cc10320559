#pragma once

class QWidget;

namespace vesk {

struct VeskSettings;

// Options > "&Mineral table path": shows the path in an input box and keeps what the user
// enters; a cancelled box, or a path refused for a line break, leaves it as it was. The file
// is written at the next close.
void EditMineralTablePath(VeskSettings &settings, QWidget *parent);

// The hidden Test command: the internal-files, mineral table, data and template paths, one
// message box each.
void ShowSettingsPaths(const VeskSettings &settings, QWidget *parent);

} // namespace vesk
