/*
 * Declares the concrete Dialogs that dialogs() returns, as a static instance, whenever no
 * replacement is in place.
 */
#pragma once

#include "platform/dialogs/Dialogs.h"

namespace vesk {

// The dialogs the user sees: Qt's message boxes, input dialog, file and printer dialogs.
class QtDialogs final : public Dialogs
{
public:
    // Each of these shows a modal box and returns only once the user closes it.
    void warning(QWidget *parent, const QString &text) override;
    void message(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    // Overridden so the box really has a Close button instead of falling back to error().
    void closeError(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    QString inputText(QWidget *parent, const QString &caption, const QString &prompt,
                      const QString &initial) override;
    QString openFileName(QWidget *parent, const FileRequest &request) override;
    QString saveFileName(QWidget *parent, const FileRequest &request) override;
    void printerSetup(QWidget *parent, QPrinter &printer) override;
};

} // namespace vesk
