#include "platform/styles/StyleManager.h"
#include "support/Contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace vesk::test {
namespace {

// Every look keeps each text and each mark readable: text at a contrast of at least 4.5
// against what it stands on, the outline of a radio button or check box and its mark at
// least 3.
class LookContrastTest : public ::testing::Test
{
protected:
    void TearDown() override { StyleManager::setStyle(StyleManager::systemStyleName); }
};

TEST_F(LookContrastTest, EveryTextStandsOutFromItsBackgroundInEveryLook)
{
    struct Pair
    {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
        const char *where;
    };
    const Pair pairs[] = {
        {QPalette::WindowText, QPalette::Window, "labels and captions"},
        {QPalette::Text, QPalette::Base, "grid cells and edits"},
        {QPalette::Text, QPalette::AlternateBase, "alternate grid rows"},
        {QPalette::ButtonText, QPalette::Button, "grid headings and buttons"},
        {QPalette::HighlightedText, QPalette::Highlight, "the selected cell"},
        {QPalette::ToolTipText, QPalette::ToolTipBase, "hints"},
    };
    for (const QString &look : StyleManager::styleNames()) {
        StyleManager::setStyle(look);
        const QPalette palette = QApplication::palette();
        // A window without the focus shows its selection in the inactive colours.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const Pair &pair : pairs) {
                const double ratio = contrastRatio(palette.color(group, pair.text),
                                                   palette.color(group, pair.background));
                EXPECT_GE(ratio, 4.5) << look.toStdString() << ": " << pair.where
                                      << (group == QPalette::Active ? "" : " (inactive)");
            }
        }
    }
}

// Renders an indicator button unchecked and checked, as it stands on its window.
template<typename Button>
void expectClearIndicator(const QString &look, const QString &text, QStyle::SubElement indicator)
{
    SCOPED_TRACE(look.toStdString() + ", " + text.toStdString());
    Button button(text);
    button.resize(button.sizeHint());
    const QImage off = button.grab().toImage();
    button.setChecked(true);
    const QImage on = button.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect box = button.style()->subElementRect(indicator, &option, &button)
                          .intersected(off.rect());
    ASSERT_FALSE(box.isEmpty());

    // The outline: its strongest pixel against the window behind the button.
    const QColor window = button.palette().color(QPalette::Window);
    double outline = 1.0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            outline = std::max(outline, contrastRatio(off.pixelColor(x, y), window));
    }
    EXPECT_GE(outline, 3.0) << "the outline against the window";

    // The mark: its strongest pixel against the same place unchecked.
    double mark = 1.0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            mark = std::max(mark, contrastRatio(on.pixelColor(x, y), off.pixelColor(x, y)));
    }
    EXPECT_GE(mark, 3.0) << "the mark against the inside of the indicator";
}

TEST_F(LookContrastTest, RadioButtonsAndCheckBoxesShowTheirOutlineAndMarkInEveryLook)
{
    for (const QString &look : StyleManager::styleNames()) {
        StyleManager::setStyle(look);
        expectClearIndicator<QRadioButton>(look, QStringLiteral("CIPW"),
                                           QStyle::SE_RadioButtonIndicator);
        expectClearIndicator<QCheckBox>(look, QStringLiteral("Print results"),
                                        QStyle::SE_CheckBoxIndicator);
    }
}

} // namespace
} // namespace vesk::test
