#pragma once

// A data module whose sample table holds the reference rock analyses in turn, as many samples
// as asked for, numbered "S0", "S1", ...; the per-sample results view is built as the window
// builds it.

#include "tables/TableFieldNames.h"
#include "tables/TdmVsk.h"
#include "tests/support/ReferenceRockFile.h"

#include <memory>
#include <vector>

namespace vesk::bench {

// The 23 analysis values of each reference rock, in the sample table's field order.
inline std::vector<std::vector<double>> referenceAnalyses()
{
    std::vector<std::vector<double>> analyses;
    for (const test::ReferenceRockSample &rock : test::referenceRockSamples()) {
        std::vector<double> values;
        for (const QString &field : TableFieldNames::analysis())
            values.push_back(rock.oxides.value(field).toDouble());
        analyses.push_back(values);
    }
    return analyses;
}

inline std::unique_ptr<TdmVsk> referenceSampleTable(const std::vector<std::vector<double>> &analyses,
                                                     int count)
{
    auto dm = std::make_unique<TdmVsk>();
    dm->cdsNormChem.open();
    dm->buildLinkedResultsView();
    for (int i = 0; i < count; ++i) {
        const std::vector<double> &values = analyses[static_cast<std::size_t>(i) % analyses.size()];
        dm->cdsNormChem.append();
        dm->cdsNormChemSAMPLENUM.setString(QStringLiteral("S%1").arg(i));
        for (std::size_t f = 0; f < values.size(); ++f)
            dm->cdsNormChem.field(static_cast<int>(f) + 1).setDouble(values[f]);
        dm->cdsNormChem.post();
    }
    return dm;
}

} // namespace vesk::bench
