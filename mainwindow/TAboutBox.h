#pragma once

#include <QDialog>

namespace vesk {

// The about box: program name, version and what the program is for.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

} // namespace vesk
