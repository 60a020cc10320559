/*
 * Builds the labelled field edits that the pages place on grid layouts. addFieldRow puts a caption
 * from addCaption in one cell and an edit from addFieldEdit in the next column, then links the
 * two. Each widget is created without a parent and gets one when its layout is set on a widget.
 */
#include "mainwindow/FieldRows.h"

#include "platform/dbcontrols/DbEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace vesk {

QLabel *addCaption(QGridLayout &grid, int row, int column, const QString &text)
{
    auto *caption = new QLabel(text);
    grid.addWidget(caption, row, column);
    return caption;
}

DbEdit *addFieldEdit(QGridLayout &grid, int row, int column, DataSource &source,
                     const QString &fieldName, Access access)
{
    auto *edit = new DbEdit(&source, fieldName);
    edit->setReadOnly(access == Access::ReadOnly);
    edit->setAlignment(Qt::AlignRight);
    // The width fits the widest value the edit is meant for (a sign, four digits, a point and
    // three decimals), plus 12 pixels of margin.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) + 12);
    // A read-only edit takes focus only on a click, so tabbing passes over it.
    if (access == Access::ReadOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    grid.addWidget(edit, row, column);
    return edit;
}

DbEdit *addFieldRow(QGridLayout &grid, int row, int column, const QString &label,
                    DataSource &source, const QString &fieldName, Access access)
{
    QLabel *caption = addCaption(grid, row, column, label);
    DbEdit *edit = addFieldEdit(grid, row, column + 1, source, fieldName, access);
    // With the edit as its buddy, a shortcut letter in the caption moves focus to the edit.
    caption->setBuddy(edit);
    return edit;
}

} // namespace vesk
