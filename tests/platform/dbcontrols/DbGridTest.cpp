/*
 * Tests DbGridModel, which shows the sample table with one row per record and one column per
 * field, and the DbGrid view over it. Display text follows each field's format, and edit text has
 * full precision. setData parses the default locale's decimal comma or a point, moves the table to
 * the row it writes, and leaves the change pending until a post. The later tests cover signals on
 * pending and bulk changes, keeping the grid's current row and the table's record in step,
 * appending and dropping rows by key, refused input reported through ScriptedDialogs, read-only
 * mode, and chosen columns.
 */
#include "SampleTable.h"

#include "platform/Error.h"
#include "platform/dbcontrols/DbGrid.h"
#include "platform/dbcontrols/DbGridModel.h"
#include "support/ScriptedDialogs.h"
#include "support/ThrownMessage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vesk {
namespace {

class DbGridTest : public ::testing::Test
{
protected:
    // Tests that need another locale set it themselves before they build a model.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    // Three records make the first, a middle and the last row distinct positions.
    test::SampleTable samples{{"A1", 52.123456789}, {"A2", 48.5}, {"A3", 60.0}};
};

TEST_F(DbGridTest, ShowsByDisplayFormatAndEditsInFullPrecision)
{
    DbGridModel model(&samples.source);
    ASSERT_EQ(model.rowCount(), 3);
    // Without a column list, every field becomes a column, in the order SAMPLENUM, SIO2, FACTOR.
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("SIO2"));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("A1"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("52.12"));
    // FACTOR is 52.123456789 / 100 = 0.52123456789, which "###0.0000000" rounds to 0.5212346.
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("0.5212346"));
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), QStringLiteral("52.123456789"));

    // Writing the full-precision text back unchanged logs no change.
    const int changes = samples.table.changeCount();
    // A text that parses to the stored value makes setData return false and logs no change.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("52.123456789")));
    EXPECT_EQ(samples.table.changeCount(), changes);

    // Writing to row 1 moves the table's current record there and leaves the value pending until
    // the post.
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("49.987654321")));
    EXPECT_EQ(samples.table.recordIndex(), 1);
    samples.table.post();
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 49.987654321);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("49.99"));

    // An empty text stores null, which displays as an empty cell.
    ASSERT_TRUE(model.setData(model.index(2, 1), QString()));
    samples.table.post();
    EXPECT_TRUE(samples.sio2.isNull());
    EXPECT_EQ(model.index(2, 1).data().toString(), QString());
}

TEST_F(DbGridTest, NumbersTypedWithTheUsersDecimalCommaOrAPoint)
{
    // Under the German locale the display uses a comma, and input is accepted with a comma or a
    // point; "abc" throws, and cancel drops the pending edits.
    QLocale::setDefault(QLocale(QLocale::German));
    DbGridModel model(&samples.source);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("52,12"));
    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("50,25")));
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 50.25);
    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("51.75")));
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 51.75);
    EXPECT_THROW(model.setData(model.index(0, 1), QStringLiteral("abc")), Error);
    samples.table.cancel();
}

TEST_F(DbGridTest, TextsThatAreNoFiniteNumberAreRefusedLikeAnyBadNumber)
{
    // A model is built afresh for each locale so that it reads the new default. Spellings of
    // infinity and NaN, and exponents beyond double range such as 1e999, must all give the same
    // message as "abc".
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        DbGridModel model(&samples.source);
        for (const char *typed : {"inf", "-inf", "+INF", "Infinity", "nan", "NaN", "-nan", "1e999",
                                  "-1e400", "abc"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed);
            const QString text = QString::fromLatin1(typed);
            EXPECT_EQ(test::thrownMessage([&] { model.setData(model.index(0, 1), text); }),
                      QStringLiteral("'%1' is not a valid floating point value").arg(text));
            // The cancel after each refusal, followed by the unchanged stored value, shows that
            // nothing reached the record.
            samples.table.cancel();
            EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 52.123456789);
        }
    }
}

TEST_F(DbGridTest, PendingValuesShowBeforeThePost)
{
    DbGridModel model(&samples.source);
    // The spy shows that the model reports a change made directly on the field while the record is
    // only in Edit state.
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    samples.table.moveTo(1);
    samples.table.edit();
    samples.sio2.setDouble(47.0);
    EXPECT_GE(cells.count(), 1);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("47.00"));

    samples.table.cancel();
    // Cancel brings back the stored 48.5, shown as 48.50.
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("48.50"));
}

TEST_F(DbGridTest, BulkChangeResetsOnce)
{
    DbGridModel model(&samples.source);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    // Between disableControls and enableControls, 500 appends must give one model reset instead of
    // per-row signals; 3 + 500 rows makes 503, and the last row holds B499.
    samples.table.disableControls();
    for (int i = 0; i < 500; ++i)
        samples.add(QStringLiteral("B%1").arg(i), 40.0 + i * 0.01);
    samples.table.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_LE(cells.count(), 1); // at most the repaint after the reset
    EXPECT_EQ(model.rowCount(), 503);
    EXPECT_EQ(model.index(502, 0).data().toString(), QStringLiteral("B499"));
}

TEST_F(DbGridTest, FollowsTheTableAndMovesIt)
{
    DbGrid grid(&samples.source);
    grid.show();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // The grid's current row follows the table's record, and setting the grid's current index
    // moves the table.
    samples.table.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);

    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(samples.table.recordIndex(), 1);
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("A2"));

    // After row 1 is deleted, two rows remain and the grid's row agrees with whatever record the
    // table settles on.
    samples.table.deleteRecord();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.currentIndex().row(), samples.table.recordIndex());
}

TEST_F(DbGridTest, DownOnTheLastRowAppendsAndEscapeDropsIt)
{
    DbGrid grid(&samples.source);
    grid.show();
    samples.table.last();
    // Down on the last row starts an insert, and the model shows the pending record as a fourth
    // row, which becomes current.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(samples.table.state(), Dataset::State::Insert);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);

    // Escape cancels the insert and the extra row disappears.
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 3);

    // Moving away from a new row that nothing was typed into drops it.
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(grid.model()->rowCount(), 4);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    EXPECT_EQ(samples.table.recordCount(), 3);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.currentIndex().row(), samples.table.recordIndex());

    // A new record typed into the pending row is stored when the grid moves off it.
    QTest::keyClick(&grid, Qt::Key_Insert);
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(3, 0), QStringLiteral("NEW")));
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(3, 1), QStringLiteral("55.5")));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    ASSERT_EQ(samples.table.recordCount(), 4);
    samples.table.last();
    EXPECT_EQ(samples.sampleNum.toString(), QStringLiteral("NEW"));
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 55.5);
}

// The refusal is shown as the message of a failed command; the editor stays open with what
// was typed, and Escape gives it up.
TEST_F(DbGridTest, EscapeAfterARefusedValueClosesTheEditorAndLeavesNothingPending)
{
    // ScriptedDialogs records error texts instead of showing dialogs, so the test can read what
    // the grid reported.
    test::ScriptedDialogs dialogs;
    DbGrid grid(&samples.source);
    grid.show();
    const QModelIndex cell = grid.model()->index(1, 1);
    QPointer<QLineEdit> editor;
    // Each call opens the grid's editor on the cell, replaces its text, presses Return, and runs
    // the event loop. No exception may escape, because the grid reports a refusal itself.
    const auto type = [&](const QString &text) {
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The editor is looked up as a QLineEdit child of the viewport, and QPointer turns null
        // once that editor is deleted.
        editor = grid.viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(test::thrownMessage([] { QCoreApplication::processEvents(); }), QString())
            << "the grid reports a refusal itself";
    };
    const auto editorOpen = [&] { return editor && editor->isVisible(); };

    type(QStringLiteral("abc"));
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("'abc' is not a valid floating point value")});
    ASSERT_TRUE(editorOpen()) << "the typed text stays for correction";
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));

    QTest::keyClick(editor, Qt::Key_Escape);
    // Deferred deletions are flushed so that an editor closed by Escape is really gone before
    // editorOpen checks it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(samples.table.state(), Dataset::State::Browse);
    // After Escape the table is back in Browse and the cell shows the stored 48.50.
    EXPECT_EQ(cell.data().toString(), QStringLiteral("48.50"));

    // The grid edits on as before.
    type(QStringLiteral("47.5"));
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(dialogs.errors.size(), 1);
    samples.table.post();
    EXPECT_DOUBLE_EQ(samples.sio2.toDouble(), 47.5);
}

TEST_F(DbGridTest, ReadOnlyGridRefusesEdits)
{
    DbGrid grid(&samples.source);
    grid.setReadOnly(true);
    // A read-only grid clears the editable flag, and setData refuses with false.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(0, 1), QStringLiteral("1")));
}

TEST_F(DbGridTest, ChosenColumnsAndAClosedTable)
{
    // A column list picks the fields and sets their order, so SAMPLENUM is column 1 here.
    DbGridModel model(&samples.source, {QStringLiteral("SIO2"), QStringLiteral("SAMPLENUM")});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("A1"));
    // A closed table gives no rows and no columns; reopening it shows the 3 records again.
    samples.table.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    samples.table.open();
    EXPECT_EQ(model.rowCount(), 3);
}

} // namespace
} // namespace vesk
