/*
 * Builds one QIcon for each name in names() out of PNG files in the ":/icons/" resources, one file
 * per entry of sizes, and keeps the icons in a hash that icon() and pixmap() read. The constructor
 * has to register the resources before it builds the paths.
 */
#include "tables/ImageCollection.h"

#include <QSize>

// The resources of a static library are registered only when asked for by name, and the macro
// must be used outside any namespace.
static void registerImageCollectionResources()
{
    Q_INIT_RESOURCE(ImageCollection);
}

namespace vesk {

ImageCollection::ImageCollection()
{
    // This must come before the loop, because the ":/icons/" paths below can only be read once the
    // resources are registered.
    registerImageCollectionResources();
    for (const QString &name : names()) {
        QIcon icon;
        for (const int size : sizes) {
            // For "redo" at size 24 the path is ":/icons/redo-24.png".
            icon.addFile(QStringLiteral(":/icons/") + name + QLatin1Char('-')
                             + QString::number(size) + QStringLiteral(".png"),
                         QSize(size, size));
        }
        // The 16 names are distinct, so no insert overwrites an earlier icon.
        m_icons.insert(name, icon);
    }
}

const QStringList &ImageCollection::names()
{
    static const QStringList list = {
        QStringLiteral("open_document"), QStringLiteral("new_document_lined"),
        QStringLiteral("print"),         QStringLiteral("save"),
        QStringLiteral("folder_closed"), QStringLiteral("cut_clipboard"),
        QStringLiteral("folder_open"),   QStringLiteral("move_to_folder"),
        QStringLiteral("redo"),          QStringLiteral("delete"),
        QStringLiteral("stop"),          QStringLiteral("home"),
        QStringLiteral("new_document"),  QStringLiteral("history"),
        QStringLiteral("history_b1"),    QStringLiteral("copy_clipboard_lined"),
    };
    return list;
}

QIcon ImageCollection::icon(const QString &name) const
{
    // QHash::value returns a default-constructed, null QIcon for an unknown name.
    return m_icons.value(name);
}

QPixmap ImageCollection::pixmap(const QString &name, int size) const
{
    // constFind lets an unknown name return a null pixmap without making an icon for it.
    const auto found = m_icons.constFind(name);
    if (found == m_icons.constEnd())
        return {};
    // QIcon chooses among the stored sizes for the requested square size.
    return found->pixmap(QSize(size, size));
}

} // namespace vesk
