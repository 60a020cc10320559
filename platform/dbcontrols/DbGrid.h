#pragma once

#include <QStringList>
#include <QTableView>

namespace vesk {

class DataSource;
class DbGridDelegate;
class DbGridModel;

// A grid over the records of a data source's table. Its current row is the table's current
// record, both ways: moving in the grid moves the table and moving the table moves the grid.
// An editable grid writes typed values into the table; Down on the last row or Insert starts
// a new record at the end, Escape drops a pending one. A value the table refuses is reported
// and stays in its cell editor for correction; Escape there gives it up.
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    // fieldNames: the columns in order; empty for every field of the table.
    explicit DbGrid(DataSource *source, QStringList fieldNames = {}, QWidget *parent = nullptr);

    DbGridModel *gridModel() const { return m_model; }
    void setReadOnly(bool readOnly);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void followTable(int row);
    void fitToFont();
    void fitColumns();
    void appendRecord();
    void cancelPending();

    DbGridModel *m_model;
    DbGridDelegate *m_delegate;
    bool m_following = false;
};

} // namespace vesk
