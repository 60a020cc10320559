/*
 * Finds the sample with the given id among referenceRockSamples() and turns its oxide values into
 * an Analysis in one fixed field order.
 */
#include "ReferenceRocks.h"

#include "support/ReferenceRockFile.h"

namespace vesk::test {

Analysis referenceRock(const QString &id)
{
    static const char *const fields[] = {
        "SIO2", "TIO2", "ZRO2", "AL2O3", "CR2O3", "FE2O3", "FEO", "MNO", "NIO", "MGO", "CAO",
        "SRO",  "BAO",  "NA2O", "K2O",   "P2O5",  "LOI",   "H2OM", "SO3", "S",   "CL",  "F", "CO2"};
    for (const ReferenceRockSample &rock : referenceRockSamples()) {
        if (rock.id != id)
            continue;
        Analysis analysis;
        for (const char *field : fields)
            analysis.push_back({field, rock.oxides.value(QLatin1String(field)).toDouble()});
        return analysis;
    }
    // An unknown id returns an empty Analysis, which callers assert against.
    return {};
}

} // namespace vesk::test
