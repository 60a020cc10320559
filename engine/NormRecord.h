#pragma once

#include "platform/dataset/NumberPlaces.h"

namespace vesk {

struct NormState;
class TdmVsk;

// The result fields of cdsNormsMin that WriteNormRecord writes, looked up once for a run's
// many records.
NumberPlaces NormRecordPlaces(TdmVsk &dm);

// Fills the 147 values of the result record that the driver has just appended to
// cdsNormsMin, unrounded; the driver has set NORMTYPE and SAMPLENUM and posts the record.
// PL and WPL are the plagioclase sums formed now; TOTAL is the norm's total, not the oxide
// total. GROUPNAME stays null.
void WriteNormRecord(const NormState &s, TdmVsk &dm, const NumberPlaces &places);

} // namespace vesk
