#pragma once

#include <QInputDialog>

namespace vesk {

// A one-line input box whose edit is wide enough, in the box's font, for its initial text and
// for any text of visibleCharacters capitals, so that a path is seen whole; the box's title
// then fits as well. Never wider than the screen it opens on.
class InputBox : public QInputDialog
{
    Q_OBJECT

public:
    static constexpr int visibleCharacters = 60;

    InputBox(QWidget *parent, const QString &caption, const QString &prompt,
             const QString &initial);

    // The edit the text is typed into.
    QLineEdit *edit() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitToFont();
};

} // namespace vesk
