/*
 * Implements Dialogs with Qt's standard boxes, each titled with the application name and run
 * modally over parent. Message boxes use QMessageBox's static helpers, except closeError, which
 * builds its own box to show a Close button. File choosers share a builder that applies the
 * request's optional file name and suffix. They also share a runner that executes the dialog,
 * takes its first selected file and deletes it.
 */
#include "platform/dialogs/QtDialogs.h"

#include "platform/dialogs/InputBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace vesk {

namespace {

QString applicationTitle()
{
    return QApplication::applicationName();
}

QFileDialog *makeFileDialog(QWidget *parent, const Dialogs::FileRequest &request)
{
    auto *dialog = new QFileDialog(parent, request.caption, request.folder, request.filter);
    // runFileDialog still reads the selection after exec and then deletes the dialog itself, so
    // closing must not delete it first.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    if (!request.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(request.defaultSuffix);
    return dialog;
}

QString runFileDialog(QFileDialog *dialog)
{
    QString chosen;
    // A cancel or an empty selection leaves chosen empty, which is what callers take as a cancel.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    delete dialog;
    return chosen;
}

} // namespace

void QtDialogs::warning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, applicationTitle(), text);
}

void QtDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, applicationTitle(), text);
}

void QtDialogs::error(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, applicationTitle(), text);
}

void QtDialogs::closeError(QWidget *parent, const QString &text)
{
    // Built by hand because the static critical() offers OK rather than Close.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Close, parent);
    box.exec();
}

bool QtDialogs::confirm(QWidget *parent, const QString &text)
{
    // OK is the default button; any other answer, including Cancel, yields false.
    return QMessageBox::question(parent, applicationTitle(), text,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}

QString QtDialogs::inputText(QWidget *parent, const QString &caption, const QString &prompt,
                             const QString &initial)
{
    InputBox box(parent, caption, prompt, initial);
    // A cancel returns the initial text, so a caller cannot tell it from accepting the text
    // unchanged.
    return box.exec() == QDialog::Accepted ? box.textValue() : initial;
}

QString QtDialogs::openFileName(QWidget *parent, const FileRequest &request)
{
    QFileDialog *dialog = makeFileDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Only one existing file can be chosen here; the save dialog's AnyFile also allows a new name.
    dialog->setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtDialogs::saveFileName(QWidget *parent, const FileRequest &request)
{
    QFileDialog *dialog = makeFileDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog);
}

void QtDialogs::printerSetup(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // The result is not passed on; whatever the dialog applies goes straight into printer.
    dialog.exec();
}

} // namespace vesk
