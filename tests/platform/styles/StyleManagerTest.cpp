/*
 * Checks StyleManager's list of looks, switching looks under a window already shown, lookup
 * without regard to letter case and what an unknown name leaves behind, then checks that
 * ReadStyleDefinitions rejects malformed JSON with a message naming the fault. TearDown puts the
 * system look back after every test, so each test starts from it and none passes its look on to
 * the next. The dialogs member collects the messages a failed trySetStyle reports, and the tests
 * assert which of its lists they land in.
 */
#include "platform/Error.h"
#include "platform/styles/EmbeddedStyles.h"
#include "platform/styles/StyleManager.h"
#include "support/DrawingStyleName.h"
#include "support/ScriptedDialogs.h"
#include "support/ThrownMessage.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

// The active look belongs to the application, so every test leaves the system look behind.
class StyleManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { StyleManager::setStyle(StyleManager::systemStyleName); }

    // Searches the definition's role and colour pairs in order and returns the first colour given
    // for the role. A role the definition does not list yields an invalid QColor, so comparing a
    // palette against it would fail.
    static QColor colourOf(const StyleDefinition &definition, QPalette::ColorRole role)
    {
        for (const auto &[givenRole, colour] : definition.colours) {
            if (givenRole == role)
                return colour;
        }
        return {};
    }

    ScriptedDialogs dialogs;
};

TEST_F(StyleManagerTest, ListsTheSystemLookFirstThenTenEmbeddedLooksWithDistinctNames)
{
    const QStringList names = StyleManager::styleNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.front(), QStringLiteral("Windows"));
    EXPECT_TRUE(names.contains(QStringLiteral("Windows10")));
    // Eleven is the system look plus the ten embedded ones.
    EXPECT_EQ(names.size(), 11);
    // A name that two looks share up to letter case could never reach the second one.
    QSet<QString> folded;
    for (const QString &name : names)
        folded.insert(name.toCaseFolded());
    // Equal sizes mean no two names fold to the same text.
    EXPECT_EQ(folded.size(), names.size());
    // No look has been set in this test, and TearDown resets the look after every other test, so
    // the system look must be active here.
    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows"));
}

TEST_F(StyleManagerTest, EveryEmbeddedLookRestylesAWindowAlreadyShown)
{
    QWidget window;
    // The window is shown before any switch, so the loop checks that existing widgets are
    // restyled, not only widgets created under the new look.
    window.show();
    for (const StyleDefinition &definition : EmbeddedStyles()) {
        SCOPED_TRACE(definition.name.toStdString());
        StyleManager::setStyle(definition.name);
        QCoreApplication::processEvents(); // the windows take the new palette from the loop

        EXPECT_EQ(StyleManager::activeStyleName(), definition.name);
        // A definition may spell its base style in any case, so the drawing style's name is
        // compared in lower case.
        EXPECT_EQ(drawingStyleName(), definition.baseStyle.toLower());
        EXPECT_EQ(window.style(), QApplication::style());
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base,
                                               QPalette::Text, QPalette::Highlight}) {
            EXPECT_EQ(window.palette().color(role), colourOf(definition, role));
        }
        // Only four roles are compared against the definition; this line checks that disabled text
        // gets a colour of its own rather than the active one.
        EXPECT_NE(window.palette().color(QPalette::Disabled, QPalette::Text),
                  window.palette().color(QPalette::Active, QPalette::Text));
    }
}

TEST_F(StyleManagerTest, SystemLookIsQtsWindowsStyleWithItsStandardPaletteButForTheSelection)
{
    // The window is created under a custom look first, so the checks below prove that returning to
    // the system look replaces that palette.
    StyleManager::setStyle(QStringLiteral("Obsidian"));
    QWidget window;
    window.show();
    StyleManager::setStyle(QStringLiteral("Windows"));
    QCoreApplication::processEvents();

    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Windows"));
    EXPECT_EQ(drawingStyleName(), QStringLiteral("windows"));
    // Only the Window role is compared with the standard palette, which leaves the selection
    // colours free to differ.
    EXPECT_EQ(window.palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
}

TEST_F(StyleManagerTest, LooksNamesUpWithoutRegardToLetterCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"windows10", "Windows10"},
        {"WINDOWS10", "Windows10"},
        {"wINDOWS", "Windows"},
        {"basalt", "Basalt"},
    };
    for (const auto &[asked, active] : cases) {
        SCOPED_TRACE(asked);
        EXPECT_TRUE(StyleManager::trySetStyle(QLatin1String(asked)));
        // activeStyleName gives the look's own spelling, whatever case the name was asked in.
        EXPECT_EQ(StyleManager::activeStyleName(), QLatin1String(active));
    }
    EXPECT_TRUE(dialogs.closeErrors.isEmpty());
}

TEST_F(StyleManagerTest, UnknownNameLeavesTheActiveLookAsItWas)
{
    StyleManager::setStyle(QStringLiteral("Basalt"));
    const QStyle *style = QApplication::style();
    const QPalette palette = QApplication::palette();

    // A failed trySetStyle returns false and reports its message in closeErrors, not in errors,
    // while setStyle below throws with the same wording.
    EXPECT_FALSE(StyleManager::trySetStyle(QStringLiteral("Basalt Dark")));
    EXPECT_FALSE(StyleManager::trySetStyle(QString()));
    EXPECT_EQ(dialogs.closeErrors, (QStringList{QStringLiteral("Style 'Basalt Dark' not found"),
                                                QStringLiteral("Style '' not found")}));
    EXPECT_TRUE(dialogs.errors.isEmpty());

    EXPECT_EQ(test::thrownMessage([&] { StyleManager::setStyle(QStringLiteral(" Basalt")); }),
              QStringLiteral("Style ' Basalt' not found"))
        << "a name with a leading blank is another name";

    // After three failed lookups the look, the QStyle object and the palette are still those of
    // Basalt.
    EXPECT_EQ(StyleManager::activeStyleName(), QStringLiteral("Basalt"));
    EXPECT_EQ(QApplication::style(), style);
    EXPECT_EQ(QApplication::palette(), palette);
}

// The cases are, in order, an object instead of an array, broken JSON, a style without a name, an
// unknown base style, a misspelt palette role and a colour with five hex digits. Once the name has
// been read, the message names the style.
TEST(StyleDefinitionsTest, MalformedDefinitionsNameTheirFault)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"({"name": "A"})", "Embedded styles: not an array of styles"},
        {R"([{"name": "A", "base": "Fusion})", "Embedded styles: unterminated string"},
        {R"([{"base": "Fusion"}])", "Embedded styles: no name"},
        {R"([{"name": "A", "base": "Motif"}])", "Embedded style 'A': no Qt style Motif"},
        {R"([{"name": "A", "base": "Fusion", "colours": {"Windw": "#ffffff"}}])",
         "Embedded style 'A': unknown palette role Windw"},
        {R"([{"name": "A", "base": "Fusion", "disabled": {"Text": "#fffff"}}])",
         "Embedded style 'A': no colour for Text"},
    };
    for (const auto &[json, message] : cases) {
        SCOPED_TRACE(json);
        const QByteArray definitions(json);
        EXPECT_EQ(test::thrownMessage([&] { ReadStyleDefinitions(definitions); }),
                  QLatin1String(message)) << "read without error";
    }
}

} // namespace
} // namespace vesk::test
