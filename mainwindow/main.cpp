#include <QApplication>

#include "mainwindow/TfmVeskMain.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    TfmVeskMain window;
    window.showMaximized();
    return QApplication::exec();
}
