/*
 * Tests DbNavigator, a bar of tool buttons bound to a DataSource. Buttons::Moves gives first,
 * prior, next and last with no delete button, while MovesAndDelete adds a delete button that asks
 * for confirmation. The tests check that enabling follows the current position, that deletion
 * waits for the answer, and that tool tips appear only after setShowHints(true).
 */
#include "SampleTable.h"

#include "platform/dbcontrols/DbNavigator.h"
#include "support/ScriptedDialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(DbNavigatorTest, MovesAndEnablesByPosition)
{
    test::SampleTable samples{{"A1", 50}, {"A2", 51}, {"A3", 52}};
    DbNavigator navigator(&samples.source, DbNavigator::Buttons::Moves);
    EXPECT_EQ(navigator.deleteButton(), nullptr);
    // On the first record, first and prior are disabled while next stays enabled; on the last
    // record, next and last are disabled.
    EXPECT_FALSE(navigator.firstButton()->isEnabled());
    EXPECT_FALSE(navigator.priorButton()->isEnabled());
    EXPECT_TRUE(navigator.nextButton()->isEnabled());

    navigator.nextButton()->click();
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A2"));
    navigator.lastButton()->click();
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A3"));
    EXPECT_FALSE(navigator.nextButton()->isEnabled());
    EXPECT_FALSE(navigator.lastButton()->isEnabled());
    navigator.priorButton()->click();
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A2"));
    navigator.firstButton()->click();
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A1"));
}

TEST(DbNavigatorTest, DeleteAsksFirst)
{
    test::ScriptedDialogs dialogs;
    test::SampleTable samples{{"A1", 50}, {"A2", 51}};
    DbNavigator navigator(&samples.source, DbNavigator::Buttons::MovesAndDelete);

    // The first question is answered no, so both records remain; the second is answered yes,
    // removing A1 and leaving A2 current.
    dialogs.confirmAnswers = {false, true};
    navigator.deleteButton()->click();
    EXPECT_EQ(samples.table.recordCount(), 2);
    navigator.deleteButton()->click();
    EXPECT_EQ(dialogs.questions,
              QStringList({QStringLiteral("Delete record?"), QStringLiteral("Delete record?")}));
    ASSERT_EQ(samples.table.recordCount(), 1);
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A2"));

    // Once the table is empty, every tool button found under the navigator is disabled, and its
    // objectName names any that is not.
    navigator.deleteButton()->click();
    EXPECT_TRUE(samples.table.isEmpty());
    for (QToolButton *button : navigator.findChildren<QToolButton *>())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

TEST(DbNavigatorTest, HintsOnlyWhenAskedFor)
{
    // An empty table is enough, since only tool tips are read.
    test::SampleTable samples;
    DbNavigator navigator(&samples.source, DbNavigator::Buttons::MovesAndDelete);
    EXPECT_TRUE(navigator.firstButton()->toolTip().isEmpty());
    navigator.setShowHints(true);
    QStringList hints;
    for (QToolButton *button : {navigator.firstButton(), navigator.priorButton(),
                                navigator.nextButton(), navigator.lastButton(),
                                navigator.deleteButton()})
        hints << button->toolTip();
    EXPECT_EQ(hints, QStringList({QStringLiteral("First record"), QStringLiteral("Prior record"),
                                  QStringLiteral("Next record"), QStringLiteral("Last record"),
                                  QStringLiteral("Delete record")}));
}

} // namespace
} // namespace vesk
