#pragma once

#include <QLabel>

namespace vesk {

class DataSource;
class FieldBinding;

// A plain text showing one field of the current record by its display format.
class DbText : public QLabel
{
    Q_OBJECT

public:
    DbText(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

private:
    void refresh();

    FieldBinding *m_binding;
};

} // namespace vesk
