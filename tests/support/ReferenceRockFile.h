#pragma once

// Published analyses of real rocks, kept for the tests and benchmarks in
// tests/data/engine/reference_rocks.json.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace vesk::test {

struct ReferenceRockSample
{
    QString id;
    QJsonObject oxides; // the analysis values keyed by field name ("SIO2", ...)
};

// Every rock in the file, in its order; empty when the file cannot be read.
inline std::vector<ReferenceRockSample> referenceRockSamples()
{
    QFile file(QStringLiteral(VESK_SOURCE_DIR "/tests/data/engine/reference_rocks.json"));
    std::vector<ReferenceRockSample> rocks;
    if (!file.open(QIODevice::ReadOnly))
        return rocks;
    const QJsonArray samples = QJsonDocument::fromJson(file.readAll())
                                   .object()
                                   .value(QStringLiteral("samples"))
                                   .toArray();
    for (const QJsonValue &sample : samples) {
        const QJsonObject o = sample.toObject();
        rocks.push_back({o.value(QStringLiteral("id")).toString(),
                         o.value(QStringLiteral("oxides")).toObject()});
    }
    return rocks;
}

} // namespace vesk::test
