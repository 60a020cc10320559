/*
 * Exposes a data source's table as a flat Qt table model: one column per chosen field and one row
 * per stored record, plus one more while a new record is pending in Insert state. Stored rows are
 * read straight from the table, while the row being edited or inserted is read through its Field,
 * from the table's edit buffer. The data source's signals keep m_rowCount in step, inserting or
 * removing one row where the count moves by one and resetting otherwise, and each change ends in
 * currentMoved, which repaints the row marker and reports the current row to the grid. setData
 * writes typed text into the table through writeFieldText and lets a refusal propagate.
 */
#include "platform/dbcontrols/DbGridModel.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dbcontrols/FieldText.h"


namespace vesk {

DbGridModel::DbGridModel(DataSource *source, QStringList fieldNames, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(source)
    , m_fieldNames(std::move(fieldNames))
{
    // A new table, or the table opening or closing, changes the columns, so these two signals
    // rebuild everything.
    connect(source, &DataSource::datasetChanged, this, &DbGridModel::rebuild);
    connect(source, &DataSource::activeChanged, this, &DbGridModel::rebuild);
    connect(source, &DataSource::dataChanged, this, &DbGridModel::recordsChanged);
    connect(source, &DataSource::stateChanged, this, &DbGridModel::recordsChanged);
    connect(source, &DataSource::fieldChanged, this, &DbGridModel::pendingFieldChanged);
    connect(source, &DataSource::currentChanged, this, &DbGridModel::currentMoved);
    rebuild();
}

Dataset *DbGridModel::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

Field DbGridModel::fieldAt(int column) const
{
    return m_fields.at(static_cast<std::size_t>(column));
}

int DbGridModel::storedRowCount() const
{
    const Dataset *table = dataset();
    return table != nullptr && table->isActive() ? table->recordCount() : 0;
}

int DbGridModel::currentRow() const
{
    const Dataset *table = dataset();
    if (table == nullptr || !table->isActive())
        return -1;
    // The pending record sits one past the stored ones, e.g. row 10 of a table with 10 records.
    if (table->state() == Dataset::State::Insert)
        return storedRowCount();
    return table->recordIndex();
}

bool DbGridModel::isPendingRow(int row) const
{
    const Dataset *table = dataset();
    if (table == nullptr)
        return false;
    switch (table->state()) {
    case Dataset::State::Insert:
        return row == storedRowCount();
    case Dataset::State::Edit:
        return row == table->recordIndex();
    default:
        return false;
    }
}

void DbGridModel::rebuild()
{
    beginResetModel();
    m_fields.clear();
    Dataset *table = dataset();
    if (table != nullptr && table->isActive()) {
        if (m_fieldNames.isEmpty()) {
            for (int i = 0; i < table->fieldCount(); ++i)
                m_fields.push_back(table->field(i));
        } else {
            for (const QString &name : m_fieldNames)
                m_fields.push_back(table->fieldByName(name));
        }
    }
    // The same rule as in recordsChanged: 10 stored records while inserting give 11 rows,
    // otherwise 10.
    m_rowCount = currentRow() == storedRowCount() ? storedRowCount() + 1 : storedRowCount();
    endResetModel();
    currentMoved();
}

void DbGridModel::currentMoved()
{
    // Every row's header is marked changed, since neither the row losing the marker nor the one
    // gaining it is known here.
    if (m_rowCount > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rowCount - 1); // the row marker
    Q_EMIT currentRowChanged(currentRow());
}

void DbGridModel::recordsChanged()
{
    const int pending = currentRow() == storedRowCount() ? 1 : 0;
    const int rows = storedRowCount() + pending;
    // With 10 rows, starting an append makes rows 11 and inserts row 10; cancelling then gives 10
    // and removes it again.
    if (rows == m_rowCount + 1) {
        // One record came (or a new one is pending): the view keeps its place.
        beginInsertRows({}, m_rowCount, m_rowCount);
        m_rowCount = rows;
        endInsertRows();
    } else if (rows == m_rowCount - 1) {
        beginRemoveRows({}, rows, rows);
        m_rowCount = rows;
        endRemoveRows();
    } else if (rows != m_rowCount) {
        // Many records came or went: one reset, however many, keeps a bulk change cheap.
        beginResetModel();
        m_rowCount = rows;
        endResetModel();
        currentMoved();
        return;
    }
    // Records may have shifted, so every row on screen is repainted; only those are read.
    if (rows > 0 && !m_fields.empty())
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    currentMoved();
}

void DbGridModel::pendingFieldChanged(int field)
{
    const int row = currentRow();
    // Nothing is current while there is no active table (row -1).
    if (row < 0 || row >= m_rowCount)
        return;
    for (std::size_t column = 0; column < m_fields.size(); ++column) {
        // A field shown in more than one column has every such cell repainted.
        if (m_fields[column].index() == field) {
            const QModelIndex cell = index(row, static_cast<int>(column));
            Q_EMIT dataChanged(cell, cell);
        }
    }
}

int DbGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DbGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QString DbGridModel::cellText(int row, int column, bool forEditing) const
{
    const Field &field = m_fields[static_cast<std::size_t>(column)];
    // The pending record lives in the table's edit buffer, which only the field reads.
    if (isPendingRow(row))
        return forEditing ? fieldEditText(field) : field.displayText();
    const Dataset *table = dataset();
    // A null reads as empty text in both roles; numbers then differ only by role, the edit text in
    // full precision or the display format.
    if (table->isNullAt(row, field.index()))
        return {};
    if (field.type() != FieldType::Float)
        return table->stringAt(row, field.index());
    const double value = table->doubleAt(row, field.index());
    return forEditing ? numberEditText(value) : formatDisplayNumber(value, field.displayFormat());
}

QVariant DbGridModel::data(const QModelIndex &index, int role) const
{
    // Rows past the stored ones that are not the pending record read as nothing.
    if (!index.isValid() || index.row() >= m_rowCount
        || (index.row() >= storedRowCount() && !isPendingRow(index.row())))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column(), false);
    case Qt::EditRole:
        return cellText(index.row(), index.column(), true);
    case Qt::TextAlignmentRole:
        return fieldAt(index.column()).type() == FieldType::Float
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= columnCount())
            return {};
        // A title set by setColumnTitle wins over the field's name.
        return m_columnTitles.value(section, fieldAt(section).name());
    }
    return section == currentRow() ? QVariant(QStringLiteral("\u25b6")) : QVariant();
}

Qt::ItemFlags DbGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isColumnReadOnly(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

void DbGridModel::setColumnTitle(int column, const QString &title)
{
    m_columnTitles.insert(column, title);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void DbGridModel::setColumnReadOnly(int column, bool readOnly)
{
    if (readOnly)
        m_readOnlyColumns.insert(column);
    else
        m_readOnlyColumns.remove(column);
}

bool DbGridModel::isColumnReadOnly(int column) const
{
    // A read-only grid makes every column read-only, whatever the column's own setting.
    return m_readOnly || m_readOnlyColumns.contains(column);
}

bool DbGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || isColumnReadOnly(index.column()))
        return false;
    Dataset *table = dataset();
    if (table == nullptr || !table->isActive())
        return false;
    const QString text = value.toString();
    if (text == cellText(index.row(), index.column(), true))
        return false; // leaving a cell unchanged must not log a change
    // The pending row already is the table's current record; any other row becomes current first,
    // so edit() and the write apply to it.
    if (!isPendingRow(index.row()))
        table->moveTo(index.row());
    // Remembered so that a refusal cancels only an edit this call opened, not one the user already
    // had pending.
    const bool startsEdit = table->state() == Dataset::State::Browse;
    table->edit();
    try {
        writeFieldText(fieldAt(index.column()), text);
    } catch (...) {
        // A refused value leaves nothing pending that was not pending before.
        if (startsEdit)
            table->cancel();
        // Rethrown for DbGridDelegate, which reports it and keeps the editor open.
        throw;
    }
    return true;
}

} // namespace vesk
