#pragma once

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace vesk {

// Buttons that move the current record of a data source's table: First, Prior, Next, Last
// and, when asked for, Delete, which removes the current record after the question "Delete
// record?". Each button is enabled only when it can do something. With hints on, every
// button shows its own tool tip ("First record", ...); the navigator's own tool tip says what
// it moves through.
class DbNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Buttons { Moves, MovesAndDelete };

    DbNavigator(DataSource *source, Buttons buttons, QWidget *parent = nullptr);

    void setShowHints(bool show);

    QToolButton *firstButton() const { return m_first; }
    QToolButton *priorButton() const { return m_prior; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *lastButton() const { return m_last; }
    QToolButton *deleteButton() const { return m_delete; } // nullptr without Delete

private:
    QToolButton *addButton(const QString &name, const QString &hint, const QIcon &icon);
    void updateButtons();
    void deleteRecord();

    QPointer<DataSource> m_source;
    QToolButton *m_first;
    QToolButton *m_prior;
    QToolButton *m_next;
    QToolButton *m_last;
    QToolButton *m_delete = nullptr;
};

} // namespace vesk
