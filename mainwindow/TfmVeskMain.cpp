#include "mainwindow/TfmVeskMain.h"

TfmVeskMain::TfmVeskMain(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Normative mineral calculations"));
}
