#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/QtDialogs.h"

namespace vesk {

namespace {

Dialogs *replacementDialogs = nullptr;

} // namespace

Dialogs &dialogs()
{
    static QtDialogs realDialogs;
    return replacementDialogs != nullptr ? *replacementDialogs : realDialogs;
}

void setDialogs(Dialogs *replacement)
{
    replacementDialogs = replacement;
}

} // namespace vesk
