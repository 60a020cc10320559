#pragma once

#include <QStyledItemDelegate>

namespace vesk {

// The cell editor of a grid. A value that the table refuses ("'abc' is not a valid floating
// point value") is reported here, where it was typed, instead of leaving the item view in the
// middle of handing it over; the grid then keeps the editor open for correction.
class DbGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // Whether the last value handed to the table was refused.
    bool refused() const { return m_refused; }
    void forgetRefusal() { m_refused = false; }

private:
    mutable bool m_refused = false;
    // The message box takes the focus from the editor, which would hand the value over again.
    mutable bool m_reporting = false;
};

} // namespace vesk
