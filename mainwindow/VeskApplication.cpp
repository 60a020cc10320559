/*
 * Sets the program icon as every window's default and turns an exception that escapes event
 * delivery into an error box over the active window, after which the program runs on.
 */
#include "mainwindow/VeskApplication.h"

#include "mainwindow/ProgramIcon.h"
#include "platform/Error.h"
#include "platform/dialogs/Dialogs.h"

#include <exception>

namespace vesk {

VeskApplication::VeskApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(programIcon()); // every window's title bar
}

// An event whose handler threw counts as unhandled.
bool VeskApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

void VeskApplication::showCurrentException()
{
    QString text;
    // Rethrowing the exception in flight sorts it by type, so this must run inside a catch
    // handler.
    try {
        throw;
    } catch (const Error &error) {
        text = error.message();
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    dialogs().error(activeWindow(), text);
}

} // namespace vesk
