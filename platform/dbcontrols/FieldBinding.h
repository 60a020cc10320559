#pragma once

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Field.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vesk {

// Ties a control to one field of whatever table a data source shows. It finds the field by
// name again whenever the table gets a new layout or the source another table, and tells the
// control when the value it shows may have changed: another current record, a changed
// record, a value typed into the pending record, or the table opened or closed. A hidden
// control need not follow every record of a long run: it is told once, when it is shown.
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    // The binding belongs to the control.
    FieldBinding(DataSource *source, QString fieldName, QWidget *control);

    DataSource *dataSource() const { return m_source; }
    const QString &fieldName() const { return m_fieldName; }

    // The bound field; invalid while the table is closed or has no field of that name.
    Field field() const { return m_field; }
    // Whether the field has a current record to show: the table is open and not empty, or a
    // new record is pending.
    bool hasRecord() const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resolve();
    void fieldWritten(int field);
    void notify();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    Field m_field;
    QWidget *m_control;
    bool m_stale = false;
};

} // namespace vesk
