#pragma once

// The reference rock analyses the engine tests use, for the benchmarks to cycle through.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace vesk::bench {

// Each sample's oxide values keyed by analysis field name ("SIO2", ...); empty when the file
// cannot be read.
inline std::vector<QJsonObject> referenceOxides()
{
    QFile file(QStringLiteral(VESK_SOURCE_DIR "/tests/data/engine/reference_rocks.json"));
    std::vector<QJsonObject> oxides;
    if (!file.open(QIODevice::ReadOnly))
        return oxides;
    const QJsonArray samples = QJsonDocument::fromJson(file.readAll())
                                   .object()
                                   .value(QStringLiteral("samples"))
                                   .toArray();
    for (const QJsonValue &sample : samples)
        oxides.push_back(sample.toObject().value(QStringLiteral("oxides")).toObject());
    return oxides;
}

} // namespace vesk::bench
