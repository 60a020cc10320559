#pragma once

#include <QLatin1String>

namespace vesk {

// Gives a widget the component name the window knows it by, so that it can be found again.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace vesk
