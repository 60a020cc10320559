#include "import/SheetPreviewModel.h"

#include "platform/Error.h"
#include "platform/workbook/Workbook.h"

namespace vesk {

SheetPreviewModel::SheetPreviewModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void SheetPreviewModel::showActiveSheet(const workbook::Workbook *book)
{
    beginResetModel();
    m_book = book;
    m_rows = book ? book->rowCount() : 0;
    m_columns = book ? book->columnCount() : 0;
    endResetModel();
}

int SheetPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SheetPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant SheetPreviewModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !m_book || !index.isValid())
        return {};
    try {
        return m_book->displayedText(index.row() + 1, index.column() + 1);
    } catch (const Error &) {
        // Only cells outside the file format's range fail, and the used range lies inside
        // it; a paint must never end in an exception, so such a cell would stay blank.
        return {};
    }
}

QVariant SheetPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_book)
        return {};
    if (orientation == Qt::Horizontal)
        return workbook::Workbook::columnLetters(section + 1);
    return QString::number(section + 1);
}

Qt::ItemFlags SheetPreviewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace vesk
