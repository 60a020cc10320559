#pragma once

#include <QApplication>

namespace vesk {

// The application object. Any error that escapes an event handler ends up here: its text is
// shown in a message box and the program goes on, as the user expects of a desktop program.
class VeskApplication : public QApplication
{
    Q_OBJECT

public:
    VeskApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the text of the exception in flight; for handlers outside notify().
    static void showCurrentException();
};

} // namespace vesk
