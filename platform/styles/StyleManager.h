#pragma once

#include <QString>
#include <QStringList>

namespace vesk {

// The looks the program can wear, and the one it wears now. The system look "Windows" (Qt's
// "Windows" style with its standard palette) comes first, then the looks embedded among the
// resources. A name is looked up without regard to letter case. Applying a look restyles
// every window at once. The active look is the application's, so this class has no instances.
class StyleManager
{
public:
    StyleManager() = delete;

    static constexpr QLatin1String systemStyleName{"Windows"};

    // Every name, the system look first, then the embedded looks in registry order.
    static QStringList styleNames();

    // The display name of the active look; the system look until another is set.
    static QString activeStyleName();

    // Applies the look of that name. When none has it, shows the error box "Style '<name>'
    // not found" with a Close button, keeps the active look and gives false.
    static bool trySetStyle(const QString &name);

    // Applies the look of that name; throws vesk::Error "Style '<name>' not found" when none
    // has it, keeping the active look.
    static void setStyle(const QString &name);
};

} // namespace vesk
