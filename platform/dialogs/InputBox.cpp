#include "platform/dialogs/InputBox.h"

#include "platform/dialogs/TextRoom.h"

#include <QEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace vesk {

InputBox::InputBox(QWidget *parent, const QString &caption, const QString &prompt,
                   const QString &initial)
    : QInputDialog(parent)
{
    setWindowTitle(caption);
    setInputMode(QInputDialog::TextInput);
    setLabelText(prompt);
    setTextValue(initial);
    fitToFont();
}

QLineEdit *InputBox::edit() const
{
    return findChild<QLineEdit *>();
}

void InputBox::changeEvent(QEvent *event)
{
    QInputDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void InputBox::fitToFont()
{
    QLineEdit *line = edit();
    if (line == nullptr)
        return;
    const QFontMetrics metrics = line->fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(textValue()),
                              roomForCapitals(metrics, visibleCharacters));
    // The edit's own size hint is room for 17 "x" plus its frame and margins; those stay, the
    // text's room replaces the 17 "x". One pixel more for the cursor behind the last letter.
    const int frame = line->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
    int width = text + frame + 1;
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    line->setMinimumWidth(width);
}

} // namespace vesk
