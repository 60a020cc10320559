#pragma once

#include "platform/report/RegisteredTable.h"

#include <QString>

#include <vector>

namespace vesk::report {

class ReportSource;

// Fills an .xlsx template from registered tables and writes the result as a new workbook.
// Cells of the template name fields with tags such as <#cdsNormsMin.SAMPLENUM>; a row
// holding field tags is written once per record of its table (docs/export-template.md
// describes the notation). The output is written to a temporary file beside it and
// renamed into place, so a failed run leaves an existing workbook as it was.
class TemplateReport
{
public:
    explicit TemplateReport(bool allowOverwritingFiles);

    // The table must outlive run(). A second table under the same name replaces the first.
    void addTable(const QString &name, const ReportSource &table);
    void run(const QString &templatePath, const QString &outputPath);

private:
    bool m_allowOverwritingFiles;
    std::vector<RegisteredTable> m_tables;
};

} // namespace vesk::report
