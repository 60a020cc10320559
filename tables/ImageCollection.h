#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>

namespace vesk {

// The button icons that the windows take by name ("open_document", "redo", "stop", ...), each
// drawn at the six sizes of sizes(). The pictures are built into the program as resources.
class ImageCollection
{
public:
    ImageCollection();

    // The 16 icon names, in the collection's order.
    static const QStringList &names();
    // The sizes in pixels at which every icon is drawn.
    static constexpr std::array<int, 6> sizes{16, 24, 32, 48, 64, 256};

    // The icon holding all six sizes; a null icon for a name the collection does not have.
    QIcon icon(const QString &name) const;
    // The icon at size x size pixels: a stored picture when size is one of sizes(), else the
    // nearest one scaled. A null pixmap for a name the collection does not have.
    QPixmap pixmap(const QString &name, int size) const;

private:
    QHash<QString, QIcon> m_icons;
};

} // namespace vesk
