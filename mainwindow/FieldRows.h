#pragma once

#include <QString>

#include <utility>
#include <vector>

class QGridLayout;
class QLabel;

namespace vesk {

class DataSource;
class DbEdit;

// Builders for the pages' columns of labelled fields, laid out on a grid.

// Captions and field names of a column of fields, top to bottom.
using LabelledFields = std::vector<std::pair<const char *, const char *>>;

// A caption in the given cell, for a column heading or a row label.
QLabel *addCaption(QGridLayout &grid, int row, int column, const QString &text);

// A label in the given column and, right of it, an edit of the field.
enum class Access { Editable, ReadOnly };
DbEdit *addFieldRow(QGridLayout &grid, int row, int column, const QString &label,
                    DataSource &source, const QString &fieldName, Access access);

// An edit of the field alone, in the given cell.
DbEdit *addFieldEdit(QGridLayout &grid, int row, int column, DataSource &source,
                     const QString &fieldName, Access access);

} // namespace vesk
