#pragma once

// Checks that a grid shows every heading and every cell text whole in its own font.

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

namespace vesk::test {

inline void expectGridTextsFit(const QTableView &grid)
{
    const QAbstractItemModel &model = *grid.model();
    const QHeaderView &header = *grid.horizontalHeader();
    const QStyle &style = *grid.style();
    // What the style leaves beside a heading's text and beside a cell's text, and the grid line.
    const int headingMargins = 2 * style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int cellMargins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QString title = model.headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header.sectionSize(column), header.fontMetrics().horizontalAdvance(title) + headingMargins)
            << "heading " << title.toStdString() << " at " << grid.font().pointSize() << " pt";
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.data(model.index(row, column)).toString();
            EXPECT_GE(grid.columnWidth(column), grid.fontMetrics().horizontalAdvance(text) + cellMargins)
                << title.toStdString() << " row " << row << ": " << text.toStdString() << " at "
                << grid.font().pointSize() << " pt";
        }
    }
}

} // namespace vesk::test
