#include "platform/dialogs/InputBox.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

// The application's font for one test, the previous one back afterwards.
class ApplicationFont
{
public:
    explicit ApplicationFont(int pointSize)
        : m_previous(QApplication::font())
    {
        QFont font = m_previous;
        if (pointSize > 0)
            font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(m_previous); }

private:
    QFont m_previous;
};

TEST(InputBoxTest, ShowsItsTitleAndASixtyCharacterPathWholeAtTheDefaultFontAndAt11Points)
{
    const QString title = QStringLiteral("Path definition");
    const QString path = QStringLiteral("/home/petrologists/.config/Wendlor/Vesk/Data/Mineral-Tables/");
    ASSERT_EQ(path.size(), InputBox::visibleCharacters);
    for (const int pointSize : {0, 11}) {
        SCOPED_TRACE(pointSize);
        const ApplicationFont font(pointSize);
        // The path as the box opens with it, and typed into a box opened on a short one.
        for (const QString &initial : {path, QStringLiteral("/tmp/")}) {
            InputBox box(nullptr, title, QStringLiteral("Mineral table export path is "), initial);
            box.show();
            QCoreApplication::processEvents();
            QLineEdit *edit = box.edit();
            ASSERT_NE(edit, nullptr);
            edit->setText(path);

            // From the first letter to the end: an edit too narrow scrolls the text instead.
            const auto cursorX = [edit] {
                return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            edit->setCursorPosition(0);
            const int start = cursorX();
            edit->setCursorPosition(path.size());
            const int end = cursorX();
            EXPECT_GE(end - start, edit->fontMetrics().horizontalAdvance(path) - 1);
            EXPECT_LE(end, edit->contentsRect().right());

            // The title beside a title bar's icon and three buttons, in bold at most.
            QFont bold = box.font();
            bold.setBold(true);
            const QFontMetrics titleMetrics(bold);
            EXPECT_GE(box.width(), titleMetrics.horizontalAdvance(title) + 8 * titleMetrics.height());
        }
    }
}

} // namespace
} // namespace vesk::test
