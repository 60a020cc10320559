#include "import/TfmSheetImport.h"
#include "import/TfmSheetImportTemplate.h"
#include "mainwindow/TAboutBox.h"
#include "mainwindow/TfmVeskMain.h"
#include "mainwindow/VeskApplication.h"
#include "platform/styles/StyleManager.h"
#include "tables/TdmVsk.h"
#include "tables/VeskSettings.h"

// The program takes no arguments and reads no environment of its own: everything it needs
// is in its settings file and the folders named there.
int main(int argc, char *argv[])
{
    vesk::VeskApplication app(argc, argv);
    // The look of the moments before the settings are read; the main window's creation then
    // puts on the saved one.
    vesk::StyleManager::trySetStyle(QStringLiteral("Windows10"));
    vesk::VeskApplication::setApplicationName(QStringLiteral("Vesk"));

    vesk::VeskSettings settings;
    vesk::TdmVsk dmVsk;
    vesk::TfmVeskMain fmVeskMain(dmVsk, settings);
    vesk::TAboutBox AboutBox(&fmVeskMain);
    fmVeskMain.setAboutBox(&AboutBox);
    // Never shown: the File menu makes a fresh import window for every use.
    vesk::TfmSheetImport fmSheetImport(dmVsk, settings, fmVeskMain.importVariables(), &fmVeskMain);
    vesk::TfmSheetImportTemplate fmSheetImportTemplate(dmVsk, settings, fmVeskMain.importVariables(),
                                                       &fmVeskMain);

    fmVeskMain.showMaximized();
    return vesk::VeskApplication::exec();
}
