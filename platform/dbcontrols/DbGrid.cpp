#include "platform/dbcontrols/DbGrid.h"

#include "platform/dataset/Dataset.h"
#include "platform/dbcontrols/DbGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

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
    connect(m_model, &DbGridModel::currentRowChanged, this, &DbGrid::followTable);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DbGrid::fitColumns);
    fitColumns();
    followTable(m_model->currentRow());
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
}

void DbGrid::fitColumns()
{
    // Wide enough for the heading and for a number as the formats show it, or for a text
    // field's full length (at most 15 characters: longer texts scroll in the cell).
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics headerMetrics = horizontalHeader()->fontMetrics();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const Field field = m_model->fieldAt(column);
        const int characters = field.type() == FieldType::Float ? 7 : std::min(field.size(), 15);
        const int content = metrics.horizontalAdvance(QString(characters, u'0'));
        const int heading = headerMetrics.horizontalAdvance(field.name()) + 8;
        setColumnWidth(column, std::max(content, heading) + 12);
    }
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
