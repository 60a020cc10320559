#pragma once

#include <QString>

namespace vesk {

struct NormState;

// The three column-heading lines of the printed page.
extern const QString ReportHeader1Text;
extern const QString ReportHeader2Text;
extern const QString ReportHeader3Text;

// Sets ReportHeader1 to ReportHeader3 before a run.
void SetReportHeaders(NormState &s);

// Fills ReportLabels for the norm in NormTypeCode. A CIPW run leaves entries 111 to 113, which
// only the Mesonorm page reads, as they were.
void InitReportLabels(NormState &s);

} // namespace vesk
