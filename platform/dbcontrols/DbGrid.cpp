/*
 * Shows a data source's table in a table view through DbGridModel and edits cells through
 * DbGridDelegate. The model's currentRowChanged drives followTable, which moves the selection to
 * the table's current record, while currentChanged moves the table when the user picks another
 * row; m_following keeps the one from echoing into the other. Columns are resized whenever the
 * model resets, a title changes or the font changes. Keys outside an open editor append or cancel
 * a record, and closeEditor keeps an editor open after the delegate reports a refused value.
 */
#include "platform/dbcontrols/DbGrid.h"

#include "platform/dataset/Dataset.h"
#include "platform/dbcontrols/DbGridDelegate.h"
#include "platform/dbcontrols/DbGridModel.h"
#include "platform/dialogs/TextRoom.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace vesk {

DbGrid::DbGrid(DataSource *source, QStringList fieldNames, QWidget *parent)
    : QTableView(parent)
    , m_model(new DbGridModel(source, std::move(fieldNames), this))
    , m_delegate(new DbGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing in a cell starts editing it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Fixed row heights keep a long table as cheap to scroll as a short one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_model, &DbGridModel::currentRowChanged, this, &DbGrid::followTable);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DbGrid::fitColumns);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation) {
                if (orientation == Qt::Horizontal) // a new title; rows only move their marker
                    fitColumns();
            });
    fitToFont();
    followTable(m_model->currentRow());
}

void DbGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The grid takes the font of the window it is put in only after it was made.
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void DbGrid::fitToFont()
{
    // Six pixels over the font's line height; a 16-pixel font, for example, gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    fitColumns();
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DbGrid::fitColumns()
{
    // Wide enough for the heading and for a number as its display format shows it (one digit
    // for each character of the format), or for a text field's full length in capitals (at
    // most 15 characters: longer texts scroll in the cell).
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics headerMetrics = horizontalHeader()->fontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const Field field = m_model->fieldAt(column);
        // A format of 4 characters still gets room for 7 zeros, one of 10 characters room for 10;
        // a text field gets room for at most 15 capitals.
        const int content = field.type() == FieldType::Float
            ? metrics.horizontalAdvance(QString(std::max<qsizetype>(7, field.displayFormat().size()), u'0'))
            : roomForCapitals(metrics, std::min(field.size(), 15));
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        const int heading = headerMetrics.horizontalAdvance(title) + 8;
        setColumnWidth(column, std::max(content, heading) + 12);
    }
}

void DbGrid::followTable(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    // Keeps the user's column when the row follows the table; column 0 when nothing is current.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, column);
    if (target == currentIndex())
        return;
    // setCurrentIndex calls currentChanged, which with the flag set leaves the table where it is
    // instead of moving it again.
    m_following = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_following = false;
    scrollTo(target);
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid() || current.row() == m_model->currentRow())
        return;
    Dataset *table = m_model->dataset();
    if (table == nullptr || !table->isActive())
        return;
    // In Insert state the rows from recordCount() on are the pending record, which has no stored
    // record to move to.
    const bool leavesPendingRow = table->state() == Dataset::State::Insert
        && current.row() >= table->recordCount();
    if (!leavesPendingRow)
        table->moveTo(current.row());
}

void DbGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // After a refusal the editor takes the focus back and stays open; only RevertModelCache, which
    // Escape in the editor sends, closes it.
    if (m_delegate->refused() && hint != QAbstractItemDelegate::RevertModelCache) {
        editor->setFocus();
        return;
    }
    // Cleared before closing so that the next editor is not held open by an old refusal.
    m_delegate->forgetRefusal();
    QTableView::closeEditor(editor, hint);
}

void DbGrid::appendRecord()
{
    Dataset *table = m_model->dataset();
    if (m_model->isReadOnly() || table == nullptr || !table->isActive())
        return;
    table->append();
}

void DbGrid::cancelPending()
{
    if (Dataset *table = m_model->dataset(); table != nullptr && table->isActive())
        table->cancel();
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    const Dataset *table = m_model->dataset();
    const bool appending = table != nullptr && table->state() == Dataset::State::Insert;
    // An empty grid counts as being on its last row, so Down there starts the first record.
    const bool onLastRow = currentIndex().row() == m_model->rowCount() - 1 || m_model->rowCount() == 0;
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        // While appending, Down on the pending row goes to the view instead of appending a second
        // record.
        if (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && onLastRow && !appending)) {
            appendRecord();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            cancelPending();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace vesk
