#pragma once

namespace vesk {

struct NormState;
class NormHost;
class TdmVsk;

// A norm run over the whole sample table, from its first to its last record. Every sample is
// read, gets its TOTAL and its cation record; a sample whose oxide total exceeds 10 wt % also
// runs the norm's steps, gets one result record appended to cdsNormsMin (whatever the table
// already holds) and, while the host's "Print results" is on, its printed page.
//
// Before the call the caller sets RecalcTo100, NormTypeCode and the report headings. Nothing
// is caught: an error of a step, a table or the printer ends the run at the current sample,
// which stays current, and reaches the caller; the records of earlier samples stay.

// The CIPW norm; result records carry NORMTYPE "CIPW".
void RunCipwNorm(NormState &s, TdmVsk &dm, NormHost &host);

// The Mesonorm: with biotite and pyroxene ("Meso-px") when NormTypeCode is '1', otherwise
// with biotite and hornblende ("Meso-hb").
void RunMesoNorm(NormState &s, TdmVsk &dm, NormHost &host);

} // namespace vesk
