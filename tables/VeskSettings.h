#pragma once

#include <QString>

namespace vesk {

// The settings shared by the main window and the import windows. GetIniFile fills them from
// the settings file and SetIniFile writes them back (mainwindow/VeskIniFile.h); in between the
// windows read and change them in memory. Free of widgets so that every window can hold a
// reference to the one instance.
struct VeskSettings
{
    // Folders, each ending in "/" by default.
    QString MineralTablePath;
    QString DataSheetPath;     // where the import windows' open dialog starts
    QString InternalFilesPath; // folder of NormChem.xml and NormsFac.xml
    QString TemplatePath;      // folder of the export template
    QString ExportPath;        // where the export's save dialog starts

    QString StyleName; // the chosen visual style

    // Worksheet column letters of the column-definitions import, kept as the user typed them.
    QString PositionColStr;
    QString RequiredColStr;
    QString EnteredColStr;
    QString ColumnColStr;
    QString FactorColStr;

    double DefaultMinimum = 0.0; // shown by the column-definitions window

    // Rebuilt from the user's configuration folder at every read and write of the file.
    QString SettingsFolder;
    QString SettingsFile;

    // Row range of the column-definitions import; set at every start and never saved.
    QString FromRowText;
    QString ToRowText;
};

} // namespace vesk
