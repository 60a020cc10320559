#include "mainwindow/ProgramIcon.h"

// The resources of a static library are registered only when asked for by name, and the macro
// must be used outside any namespace.
static void registerProgramIconResources()
{
    Q_INIT_RESOURCE(ProgramIcon);
}

namespace vesk {

QIcon programIcon()
{
    registerProgramIconResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 256}) {
        icon.addFile(QStringLiteral(":/program/vesk-") + QString::number(size)
                         + QStringLiteral(".png"),
                     QSize(size, size));
    }
    return icon;
}

} // namespace vesk
