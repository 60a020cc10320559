#include "mainwindow/StylesMenu.h"

#include "platform/styles/StyleManager.h"
#include "tables/VeskSettings.h"

#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

namespace vesk {

namespace {

// A caption as the style's name: without the accelerator signs a menu may have added.
QString styleNameOf(const QAction &item)
{
    return item.text().remove(QLatin1Char('&'));
}

} // namespace

StylesMenu::StylesMenu(QMenu &menu, VeskSettings &settings, QString &chosenStyle)
    : m_menu(menu)
    , m_settings(settings)
    , m_chosenStyle(chosenStyle)
{
}

void StylesMenu::fill()
{
    const QString active = StyleManager::activeStyleName();
    for (const QString &name : StyleManager::styleNames()) {
        auto *item = new QAction(name, &m_menu);
        item->setCheckable(true);
        item->setChecked(name == active);
        QObject::connect(item, &QAction::triggered, &m_menu, [this, item] { StyleClick(item); });
        m_menu.addAction(item);
    }
}

void StylesMenu::StyleClick(QAction *item)
{
    m_settings.StyleName = styleNameOf(*item);
    m_chosenStyle = m_settings.StyleName;
    QCoreApplication::processEvents();

    StyleManager::setStyle(m_settings.StyleName);
    m_chosenStyle = m_settings.StyleName;
    QCoreApplication::processEvents();

    for (QAction *other : m_menu.actions())
        other->setChecked(other == item);

    // The checked item names the clicked look; setting it once more settles the look after
    // the messages that ran above.
    const QList<QAction *> items = m_menu.actions();
    const auto checked = std::find_if(items.begin(), items.end(),
                                      [](const QAction *candidate) { return candidate->isChecked(); });
    m_settings.StyleName = styleNameOf(**checked);
    StyleManager::setStyle(m_settings.StyleName);
    m_chosenStyle = m_settings.StyleName;
}

} // namespace vesk
