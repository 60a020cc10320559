/*
 * Tests DbEdit, a line edit bound to one field through the sample table's DataSource, next to
 * DbText and DbNavigator. Each test creates its controls as children of the fixture's shown,
 * active window, so focus changes and simulated keys reach them and the window deletes them. The
 * tests check four things: unfocused controls show the field's display format and a focused DbEdit
 * shows full precision; values are written back on Return or when the navigator moves; non-finite
 * numbers are refused; a read-only edit writes nothing.
 */
#include "SampleTable.h"

#include "platform/dbcontrols/DbEdit.h"
#include "platform/dbcontrols/DbNavigator.h"
#include "platform/dbcontrols/DbText.h"
#include "support/ThrownMessage.h"

#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vesk {
namespace {

class DbEditTest : public ::testing::Test
{
protected:
    // The C locale makes every expected number use a decimal point, and waiting for activation
    // lets the later setFocus calls take effect.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        window.resize(300, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // 52.123456789 has more digits than "##0.00" shows, so its display and edit texts differ; 48.5
    // is padded to "48.50".
    test::SampleTable samples{{"A1", 52.123456789}, {"A2", 48.5}};
    // Declared after samples, so it is destroyed first and its child controls go before the table
    // they watch.
    QWidget window;
};

TEST_F(DbEditTest, FollowsTheCurrentRecordByDisplayFormat)
{
    auto *edit = new DbEdit(&samples.source, QStringLiteral("SIO2"), &window);
    auto *text = new DbText(&samples.source, QStringLiteral("SAMPLENUM"), &window);
    edit->show();
    text->show();
    // 52.123456789 under "##0.00" rounds to 52.12.
    EXPECT_EQ(edit->text(), QStringLiteral("52.12"));
    EXPECT_EQ(text->text(), QStringLiteral("A1"));
    samples.table.next();
    EXPECT_EQ(edit->text(), QStringLiteral("48.50"));
    EXPECT_EQ(text->text(), QStringLiteral("A2"));
    // A value set while the table is in Edit state must show before the post.
    samples.table.edit();
    samples.sio2.setDouble(47.25);
    EXPECT_EQ(edit->text(), QStringLiteral("47.25"));
    samples.table.post();

    // A hidden control catches up when it is shown.
    edit->hide();
    samples.table.first();
    edit->show();
    EXPECT_EQ(edit->text(), QStringLiteral("52.12"));

    // Deleting every record leaves no current record, and both controls then show an empty text.
    while (!samples.table.isEmpty())
        samples.table.deleteRecord();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(text->text(), QString());
}

TEST_F(DbEditTest, EditingShowsAndKeepsFullPrecision)
{
    auto *edit = new DbEdit(&samples.source, QStringLiteral("SIO2"), &window);
    auto *other = new DbEdit(&samples.source, QStringLiteral("SAMPLENUM"), &window);
    edit->show();
    other->show();
    edit->setFocus();
    // Taking focus switches the edit from the display format to the stored value with all its
    // digits.
    EXPECT_EQ(edit->text(), QStringLiteral("52.123456789"));

    // Leaving without a change writes nothing.
    const int changes = samples.table.changeCount();
    // The table staying in Browse shows that leaving with the text unchanged started no edit; the
    // display format returns.
    other->setFocus();
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    EXPECT_EQ(edit->text(), QStringLiteral("52.12"));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("53.987654321"));
    // Return writes the typed value into the pending record; the post that stores it is the test's
    // own step.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(samples.table.state(), Dataset::State::Edit);
    samples.table.post();
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 53.987654321);
    EXPECT_GT(samples.table.changeCount(), changes);
    other->setFocus();
    // Once focus leaves, 53.987654321 is shown as 53.99.
    EXPECT_EQ(edit->text(), QStringLiteral("53.99"));
}

TEST_F(DbEditTest, AnInfinityOrNaNTypedIsRefusedLikeAnyBadNumber)
{
    auto *edit = new DbEdit(&samples.source, QStringLiteral("SIO2"), &window);
    edit->show();
    // Infinity and NaN get the same refusal text as any unparsable number, and cancel drops
    // whatever the attempt left pending, so each pass starts from 52.123456789.
    for (const char *typed : {"inf", "NaN"}) {
        SCOPED_TRACE(typed);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(typed));
        EXPECT_EQ(test::thrownMessage([&] { QTest::keyClick(edit, Qt::Key_Return); }),
                  QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(typed)));
        samples.table.cancel();
        EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 52.123456789);
    }
}

// The text typed here gets no Return; clicking Next must still store it in A1 before moving to A2.
TEST_F(DbEditTest, MovingWithTheNavigatorKeepsWhatWasTyped)
{
    auto *edit = new DbEdit(&samples.source, QStringLiteral("SIO2"), &window);
    auto *navigator = new DbNavigator(&samples.source, DbNavigator::Buttons::Moves, &window);
    navigator->move(0, 40);
    edit->show();
    navigator->show();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("51"));
    QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A2"));
    samples.table.first();
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 51.0);
}

TEST_F(DbEditTest, ReadOnlyEditWritesNothing)
{
    auto *edit = new DbEdit(&samples.source, QStringLiteral("SIO2"), &window);
    // With read-only set, neither the typed "9" nor Return may put the table into Edit or change
    // the value.
    edit->setReadOnly(true);
    edit->show();
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("52.12"));
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 52.123456789);
}

} // namespace
} // namespace vesk
