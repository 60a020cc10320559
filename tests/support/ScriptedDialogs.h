#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace vesk::test {

// Dialogs that answer from a script and remember what they were asked, so that a test can
// drive windows that talk to the user. Put in place for the lifetime of the object.
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    QStringList warnings;
    QStringList messages;
    QStringList errors;
    QStringList closeErrors; // error boxes with a Close button
    QStringList questions;
    std::deque<bool> confirmAnswers;     // empty: every question is answered OK
    std::deque<QString> inputAnswers;    // empty: the input box is cancelled
    std::deque<QString> fileAnswers;     // empty: the file dialog is cancelled
    QList<FileRequest> fileRequests;
    QList<QPrinter *> printerSetups; // the printer each set-up dialog was given
    std::function<void(QPrinter &)> printerChoice; // what the user sets in the set-up dialog

    void warning(QWidget *, const QString &text) override { warnings << text; }
    void message(QWidget *, const QString &text) override { messages << text; }
    void error(QWidget *, const QString &text) override { errors << text; }
    void closeError(QWidget *, const QString &text) override { closeErrors << text; }
    bool confirm(QWidget *, const QString &text) override
    {
        questions << text;
        return takeFront(confirmAnswers, true);
    }
    QString inputText(QWidget *, const QString &, const QString &,
                      const QString &initial) override
    {
        return takeFront(inputAnswers, initial);
    }
    QString openFileName(QWidget *, const FileRequest &request) override
    {
        fileRequests << request;
        return takeFront(fileAnswers, QString());
    }
    QString saveFileName(QWidget *, const FileRequest &request) override
    {
        fileRequests << request;
        return takeFront(fileAnswers, QString());
    }

    void printerSetup(QWidget *, QPrinter &printer) override
    {
        printerSetups << &printer;
        if (printerChoice)
            printerChoice(printer);
    }

private:
    template<typename T>
    static T takeFront(std::deque<T> &answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace vesk::test
