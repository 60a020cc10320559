/*
 * Holds the process-wide choice between the real Qt dialogs and a replacement, plus one shared
 * check that refuses paths holding a line break.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/QtDialogs.h"

namespace vesk {

namespace {

Dialogs *replacementDialogs = nullptr;

} // namespace

Dialogs &dialogs()
{
    // A function-local static, created on the first call whether or not a replacement is set.
    static QtDialogs realDialogs;
    return replacementDialogs != nullptr ? *replacementDialogs : realDialogs;
}

void setDialogs(Dialogs *replacement)
{
    // Not owned: reset to nullptr before the replacement is destroyed, or dialogs() would return a
    // dangling object.
    replacementDialogs = replacement;
}

bool refusePathWithLineBreak(QWidget *parent, const QString &path)
{
    if (!path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r')))
        return false;
    dialogs().warning(parent, QStringLiteral("A folder or file name with a line break cannot be "
                                             "used: choose another one."));
    return true;
}

} // namespace vesk
