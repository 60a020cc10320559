/*
 * Builds the modal about dialog: a sunken panel holds the program icon beside the bold product
 * name and the italic version, with the description wrapped below it. An OK button under the panel
 * accepts the dialog. Each caption label is named after its own text, and the outer layout keeps
 * the dialog at the size of its contents.
 */
#include "mainwindow/TAboutBox.h"

#include "mainwindow/ProgramIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

namespace {

// The object name is the caption itself, so changing a caption also renames its label.
QLabel *label(const QString &text, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(text);
    return result;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Vesks"));

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(programIcon().pixmap(48, 48));

    QLabel *product = label(QStringLiteral("Vesk"), panel);
    QFont productFont = product->font();
    productFont.setBold(true);
    productFont.setPointSize(12);
    product->setFont(productFont);

    QLabel *version = label(QStringLiteral("Version 4.1"), panel);
    QFont versionFont = version->font();
    versionFont.setItalic(true);
    version->setFont(versionFont);

    QLabel *comments = label(
        QStringLiteral("Normative mineralogy calculations for CIPW and Meso norms"), panel);
    // Wrapping breaks the long description over lines inside the panel instead of widening the
    // dialog.
    comments->setWordWrap(true);

    auto *names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(version);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // Stretch 1 gives the column of names all the width left beside the icon.
    top->addLayout(names, 1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    panelLayout->addWidget(comments);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    // Being the default button, OK is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
}

} // namespace vesk
