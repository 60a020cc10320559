#pragma once

#include <QMainWindow>

// The program's main window.
class TfmVeskMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmVeskMain(QWidget *parent = nullptr);
};
