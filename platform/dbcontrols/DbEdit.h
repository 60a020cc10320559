#pragma once

#include <QLineEdit>

namespace vesk {

class DataSource;
class FieldBinding;

// A one-line edit of one field of the current record. It shows the value by the field's
// display format and, while it has the focus, in full precision, so that editing loses no
// digits. What the user types goes into the table's pending record when the edit is left or
// Return is pressed; the table posts it when it moves on. A read-only edit only shows.
class DbEdit : public QLineEdit
{
    Q_OBJECT

public:
    DbEdit(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    const QString &fieldName() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void commit();

    FieldBinding *m_binding;
};

} // namespace vesk
