#include "platform/dbcontrols/DbGrid.h"

#include "platform/dataset/Dataset.h"
#include "platform/dbcontrols/DbGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace vesk {

DbGrid::DbGrid(DataSource *source, QStringList fieldNames, QWidget *parent)
    : QTableView(parent)
    , m_model(new DbGridModel(source, std::move(fieldNames), this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Fixed row heights keep a long table as cheap to scroll as a short one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 16);
    connect(m_model, &DbGridModel::currentRowChanged, this, &DbGrid::followTable);
    followTable(m_model->currentRow());
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DbGrid::followTable(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, column);
    if (target == currentIndex())
        return;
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
    const bool leavesPendingRow = table->state() == Dataset::State::Insert
        && current.row() >= table->recordCount();
    if (!leavesPendingRow)
        table->moveTo(current.row());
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
    const bool onLastRow = currentIndex().row() == m_model->rowCount() - 1 || m_model->rowCount() == 0;
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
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
