#pragma once

#include <QAbstractTableModel>

namespace vesk {

namespace workbook {
class Workbook;
}

// The active sheet of a workbook as a read-only table: one row per sheet row up to the last
// used one, one column per sheet column, each cell the displayed text of the sheet's cell.
// Headings give the row numbers and the column letters. Nothing is copied: cells are read
// from the workbook as the view paints them, so a sheet of any size previews at once.
// Without a workbook it is an empty 4 x 4 grid with blank headings.
class SheetPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SheetPreviewModel(QObject *parent = nullptr);

    // Shows the workbook's active sheet as it stands now (the model keeps the pointer).
    void showActiveSheet(const workbook::Workbook *book);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const workbook::Workbook *m_book = nullptr;
    int m_rows = 4;
    int m_columns = 4;
};

} // namespace vesk
