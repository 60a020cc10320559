#pragma once

#include <QApplication>
#include <QProxyStyle>
#include <QString>

namespace vesk::test {

// The name of the Qt style the active look draws with, beneath the program's own indicators.
inline QString drawingStyleName()
{
    const QStyle *style = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style->name();
}

} // namespace vesk::test
