#include "ReferenceRocks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vesk::test {

Analysis referenceRock(const QString &id)
{
    static const char *const fields[] = {
        "SIO2", "TIO2", "ZRO2", "AL2O3", "CR2O3", "FE2O3", "FEO", "MNO", "NIO", "MGO", "CAO",
        "SRO",  "BAO",  "NA2O", "K2O",   "P2O5",  "LOI",   "H2OM", "SO3", "S",   "CL",  "F", "CO2"};
    QFile file(QStringLiteral(VESK_TEST_DATA_DIR "/engine/reference_rocks.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray samples =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("samples")).toArray();
    for (const QJsonValue &sample : samples) {
        const QJsonObject o = sample.toObject();
        if (o.value(QStringLiteral("id")).toString() != id)
            continue;
        const QJsonObject oxides = o.value(QStringLiteral("oxides")).toObject();
        Analysis analysis;
        for (const char *field : fields)
            analysis.push_back({field, oxides.value(QLatin1String(field)).toDouble()});
        return analysis;
    }
    return {};
}

} // namespace vesk::test
