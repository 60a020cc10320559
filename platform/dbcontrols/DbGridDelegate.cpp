#include "platform/dbcontrols/DbGridDelegate.h"

#include "platform/Error.h"
#include "platform/dialogs/Dialogs.h"

#include <QMetaProperty>
#include <QVariant>

namespace vesk {

void DbGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    if (m_reporting)
        return;
    m_refused = false;
    // What QStyledItemDelegate hands over, done here so that a refusal never unwinds through
    // the item view's own code.
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty())
        return;
    const QVariant typed = editor->property(property.constData());
    try {
        model->setData(index, typed, Qt::EditRole);
    } catch (const Error &error) {
        // The table's refusal makes the grid show the stored value again, also in the editor.
        m_refused = true;
        editor->setProperty(property.constData(), typed);
        m_reporting = true;
        dialogs().error(editor, error.message());
        m_reporting = false;
    }
}

} // namespace vesk
