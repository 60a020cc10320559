#pragma once

#include <QStringList>

namespace vesk::TableFieldNames {

// The 23 analysis fields of a sample, SIO2 to CO2, in table order (import positions 1 to 23).
const QStringList &analysis();
// The 21 cation fields of a cation record, SI to C, in table order.
const QStringList &cations();
// The 147 value fields of a result record, QZ to DEBLEFOR_B, in table order.
const QStringList &results();

} // namespace vesk::TableFieldNames
