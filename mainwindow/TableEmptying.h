#pragma once

namespace vesk {

class Dataset;
class TdmVsk;

// Deletes every record of a table, last to first; a table without records stays as it is.
void EmptyTable(Dataset &table);

// Deletes every sample, then every cation record: the cation table's link is lifted so that
// it shows all its records, and set again afterwards. The results stay.
void EmptySamples(TdmVsk &dm);

// Deletes every result record; samples and cation percentages stay.
void EmptyResults(TdmVsk &dm);

} // namespace vesk
