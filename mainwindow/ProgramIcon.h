#pragma once

#include <QIcon>

namespace vesk {

// The program's own icon, a quartz crystal, at every size it is drawn in.
QIcon programIcon();

} // namespace vesk
