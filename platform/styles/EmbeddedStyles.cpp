/*
 * Turns the embedded JSON resource into style definitions. EmbeddedStyles registers the resources,
 * reads the file once into a function-local static and passes its bytes to ReadStyleDefinitions,
 * which parses the array and builds each entry through readDefinition and readColours. Every fault
 * goes through fail and throws vesk::Error. A throw during the first call leaves the static
 * uninitialised, so the next call tries again.
 */
#include "platform/styles/EmbeddedStyles.h"

#include "platform/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QStyleFactory>

// The resources of a static library are registered only when asked for by name, and the macro
// must be used outside any namespace.
static void registerEmbeddedStyleResources()
{
    Q_INIT_RESOURCE(EmbeddedStyles);
}

namespace vesk {

namespace {

const QLatin1String resourcePath(":/styles/styles.json");

[[noreturn]] void fail(const QString &styleName, const QString &fault)
{
    // An empty name means the fault concerns the whole text, as when it does not parse, giving
    // "Embedded styles: <fault>"; otherwise the message reads "Embedded style '<name>': <fault>".
    if (styleName.isEmpty())
        throw Error(QStringLiteral("Embedded styles: ") + fault);
    throw Error(QStringLiteral("Embedded style '") + styleName + QStringLiteral("': ") + fault);
}

QList<StyleDefinition::RoleColour> readColours(const QString &styleName, const QJsonValue &value)
{
    QList<StyleDefinition::RoleColour> colours;
    // A look without this key gets an empty list and so sets no colours from it.
    if (value.isUndefined())
        return colours;
    if (!value.isObject())
        fail(styleName, QStringLiteral("colours are not an object"));
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        // A key must spell a QPalette::ColorRole enumerator exactly, e.g. "Highlight"; NoRole and
        // NColorRoles name no colour to set and are refused like unknown keys.
        const int role = roles.keyToValue(it.key().toLatin1().constData(), &known);
        if (!known || role == QPalette::NoRole || role == QPalette::NColorRoles)
            fail(styleName, QStringLiteral("unknown palette role ") + it.key());
        // A value that is not a string reads as an empty text, which isValidColor refuses.
        const QString text = it.value().toString();
        if (!QColor::isValidColor(text))
            fail(styleName, QStringLiteral("no colour for ") + it.key());
        colours.append({static_cast<QPalette::ColorRole>(role), QColor(text)});
    }
    return colours;
}

StyleDefinition readDefinition(const QJsonValue &value)
{
    // An entry that is not an object reads as an empty object, so it fails with "no name"; because
    // the name is empty too, the message is "Embedded styles: no name".
    const QJsonObject object = value.toObject();
    StyleDefinition definition;
    definition.name = object.value(QLatin1String("name")).toString();
    if (definition.name.isEmpty())
        fail(definition.name, QStringLiteral("no name"));
    definition.baseStyle = object.value(QLatin1String("base")).toString();
    // The base must be one of the styles this Qt build can create; the match ignores letter case,
    // as QStyleFactory::create does.
    if (!QStyleFactory::keys().contains(definition.baseStyle, Qt::CaseInsensitive))
        fail(definition.name, QStringLiteral("no Qt style ") + definition.baseStyle);
    definition.colours = readColours(definition.name, object.value(QLatin1String("colours")));
    definition.disabledColours =
        readColours(definition.name, object.value(QLatin1String("disabled")));
    return definition;
}

} // namespace

QList<StyleDefinition> ReadStyleDefinitions(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isArray()) {
        // A syntax error reports Qt's own parse message; valid JSON that is not an array reports
        // its own fault.
        fail(QString(), parseError.error != QJsonParseError::NoError
                            ? parseError.errorString()
                            : QStringLiteral("not an array of styles"));
    }
    QList<StyleDefinition> definitions;
    for (const QJsonValue value : document.array())
        definitions.append(readDefinition(value));
    return definitions;
}

const QList<StyleDefinition> &EmbeddedStyles()
{
    static const QList<StyleDefinition> styles = [] {
        registerEmbeddedStyleResources();
        QFile file(resourcePath);
        if (!file.open(QIODevice::ReadOnly))
            fail(QString(), QStringLiteral("resource missing"));
        return ReadStyleDefinitions(file.readAll());
    }();
    return styles;
}

} // namespace vesk
