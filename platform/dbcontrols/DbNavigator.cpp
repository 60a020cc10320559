/*
 * Builds a bar of tool buttons that move the current record of the table a data source shows, and
 * keeps each button enabled only when it can act. The constructor creates the buttons, connects
 * each move to the matching Dataset step, and connects five source signals to updateButtons.
 * Through those signals, the button states follow any change of table, activity, data, position or
 * edit state. Tool tips are kept as a "hint" property and appear only after setShowHints(true).
 * The Delete button exists only with Buttons::MovesAndDelete, so the code that touches m_delete
 * checks it for null.
 */
#include "platform/dbcontrols/DbNavigator.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace vesk {

DbNavigator::DbNavigator(DataSource *source, Buttons buttons, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
{
    auto *layout = new QHBoxLayout(this);
    // No margins or spacing, so the buttons sit edge to edge as one bar.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_first = addButton(QStringLiteral("First"), QStringLiteral("First record"),
                        style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_prior = addButton(QStringLiteral("Prior"), QStringLiteral("Prior record"),
                        style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_next = addButton(QStringLiteral("Next"), QStringLiteral("Next record"),
                       style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_last = addButton(QStringLiteral("Last"), QStringLiteral("Last record"),
                       style()->standardIcon(QStyle::SP_MediaSkipForward));
    if (buttons == Buttons::MovesAndDelete) {
        m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("Delete record"),
                             style()->standardIcon(QStyle::SP_DialogDiscardButton));
        connect(m_delete, &QToolButton::clicked, this, &DbNavigator::deleteRecord);
    }
    // The stretch keeps the buttons packed to the left when the navigator is wider than they are.
    layout->addStretch();
    setShowHints(false);

    // Turns a Dataset step into a click handler that looks the table up at click time, since the
    // source may show another table later or be gone (m_source is a QPointer); with no table the
    // click does nothing.
    const auto move = [this](void (Dataset::*step)()) {
        return [this, step] {
            if (Dataset *table = m_source ? m_source->dataset() : nullptr)
                (table->*step)();
        };
    };
    connect(m_first, &QToolButton::clicked, this, move(&Dataset::first));
    connect(m_prior, &QToolButton::clicked, this, move(&Dataset::prior));
    connect(m_next, &QToolButton::clicked, this, move(&Dataset::next));
    connect(m_last, &QToolButton::clicked, this, move(&Dataset::last));

    // Any of these signals can change whether a move is possible, so each one recomputes every
    // button.
    for (auto signal : {&DataSource::datasetChanged, &DataSource::activeChanged,
                        &DataSource::dataChanged, &DataSource::currentChanged,
                        &DataSource::stateChanged})
        connect(source, signal, this, &DbNavigator::updateButtons);
    // Sets the states once before any signal arrives.
    updateButtons();
}

QToolButton *DbNavigator::addButton(const QString &name, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
    // Keeping the text as a property lets setShowHints switch tool tips off and on again without
    // losing it.
    button->setProperty("hint", hint);
    button->setAutoRaise(false);
    // Taking the focus on a click makes an edit hand over what was typed before the move.
    button->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(button);
    return button;
}

void DbNavigator::setShowHints(bool show)
{
    // m_delete stays nullptr without Delete and is skipped.
    for (QToolButton *button : {m_first, m_prior, m_next, m_last, m_delete}) {
        if (button != nullptr)
            button->setToolTip(show ? button->property("hint").toString() : QString());
    }
}

void DbNavigator::updateButtons()
{
    const Dataset *table = m_source ? m_source->dataset() : nullptr;
    const bool active = table != nullptr && table->isActive();
    const int count = active ? table->recordCount() : 0;
    const int position = active ? table->recordIndex() : -1;
    // Any state other than Browse counts as a pending record.
    const bool pending = active && table->state() != Dataset::State::Browse;
    // Example: with 5 records and position 4 in Browse, canGoBack is true and canGoOn false, so
    // Next and Last are disabled; while a record is pending, both directions stay enabled as long
    // as count > 0; a closed table gives count 0, disabling every move.
    const bool canGoBack = count > 0 && (position > 0 || pending);
    const bool canGoOn = count > 0 && (position < count - 1 || pending);
    m_first->setEnabled(canGoBack);
    m_prior->setEnabled(canGoBack);
    m_next->setEnabled(canGoOn);
    m_last->setEnabled(canGoOn);
    // Delete also works on a pending record in an empty table.
    if (m_delete != nullptr)
        m_delete->setEnabled(count > 0 || pending);
}

void DbNavigator::deleteRecord()
{
    Dataset *table = m_source ? m_source->dataset() : nullptr;
    if (table == nullptr || !table->isActive())
        return;
    // The record is removed only on OK; asking through dialogs() lets a test answer instead of the
    // user.
    if (dialogs().confirm(window(), QStringLiteral("Delete record?")))
        table->deleteRecord();
}

} // namespace vesk
