#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace vesk {

// The one seam through which the program asks the user something or tells them something.
// Windows call dialogs() instead of QMessageBox or QFileDialog directly, so that tests can put
// a scripted stand-in in place with setDialogs().
class Dialogs
{
public:
    struct FileRequest
    {
        QString caption;
        QString folder;      // where the dialog opens
        QString fileName;    // the name it proposes
        QString filter;      // Qt filter text, e.g. "Excel 2010-2016 (*.XLSX)"
        QString defaultSuffix;
    };

    virtual ~Dialogs() = default;

    // A warning box with one OK button.
    virtual void warning(QWidget *parent, const QString &text) = 0;
    // A plain message box with one OK button.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // An error box for a failed command; the program goes on afterwards.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // An error box whose one button reads Close (the style manager's); a stand-in that does
    // not tell the two apart takes it as an error().
    virtual void closeError(QWidget *parent, const QString &text) { error(parent, text); }
    // A question with OK and Cancel; true for OK.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // A one-line input box; gives the initial text back when the user cancels.
    virtual QString inputText(QWidget *parent, const QString &caption, const QString &prompt,
                              const QString &initial) = 0;
    // File choosers; an empty text when the user cancels.
    virtual QString openFileName(QWidget *parent, const FileRequest &request) = 0;
    virtual QString saveFileName(QWidget *parent, const FileRequest &request) = 0;
    // The printer set-up dialog; what the user chooses there configures printer in place.
    virtual void printerSetup(QWidget *parent, QPrinter &printer) = 0;
};

// The dialogs in force: the real ones unless a test has put others in place.
Dialogs &dialogs();
// Puts other dialogs in place (nullptr restores the real ones); the caller keeps ownership.
void setDialogs(Dialogs *replacement);

// Where the user chooses a folder or file that the settings file will keep: a name holding a
// line break cannot be stored there (it would end the value), so it is refused with a warning.
// True when the path was refused.
bool refusePathWithLineBreak(QWidget *parent, const QString &path);

} // namespace vesk
