#include "platform/styles/StyleManager.h"

#include "platform/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/styles/ClearIndicatorStyle.h"
#include "platform/styles/EmbeddedStyles.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace vesk {

namespace {

const StyleDefinition &systemStyle()
{
    // Qt's standard selection colour leaves white text on it at a contrast of 3.7 only; one
    // shade darker it reads.
    static const StyleDefinition definition{StyleManager::systemStyleName,
                                            QStringLiteral("Windows"),
                                            {{QPalette::Highlight, QColor(0x29, 0x78, 0xaa)}},
                                            {}};
    return definition;
}

QString activeName = StyleManager::systemStyleName;

const StyleDefinition *findStyle(const QString &name)
{
    if (name.compare(systemStyle().name, Qt::CaseInsensitive) == 0)
        return &systemStyle();
    for (const StyleDefinition &definition : EmbeddedStyles()) {
        if (name.compare(definition.name, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

QString notFoundText(const QString &name)
{
    return QStringLiteral("Style '") + name + QStringLiteral("' not found");
}

void apply(const StyleDefinition &definition)
{
    QStyle *base = QStyleFactory::create(definition.baseStyle);
    if (base == nullptr)
        throw Error(notFoundText(definition.name));
    auto *style = new ClearIndicatorStyle(base);
    // The application takes the style over and deletes the one it replaces; the palette is
    // set after it, as setStyle may otherwise impose the new style's own palette.
    QApplication::setStyle(style);
    QApplication::setPalette(definition.palette(*style));
    activeName = definition.name;
}

} // namespace

QStringList StyleManager::styleNames()
{
    QStringList names{systemStyle().name};
    for (const StyleDefinition &definition : EmbeddedStyles())
        names.append(definition.name);
    return names;
}

QString StyleManager::activeStyleName()
{
    return activeName;
}

bool StyleManager::trySetStyle(const QString &name)
{
    const StyleDefinition *definition = findStyle(name);
    if (definition == nullptr) {
        dialogs().closeError(QApplication::activeWindow(), notFoundText(name));
        return false;
    }
    apply(*definition);
    return true;
}

void StyleManager::setStyle(const QString &name)
{
    const StyleDefinition *definition = findStyle(name);
    if (definition == nullptr)
        throw Error(notFoundText(name));
    apply(*definition);
}

} // namespace vesk
