#pragma once

#include "platform/report/SheetPlan.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vesk::report {

class RegisteredTable;
struct SheetPart;

// Reads one worksheet of the template, checks its tags against the registered tables and
// prepares how it is written. A sheet without tags needs no plan: it is copied unchanged.
class SheetPlanner
{
public:
    SheetPlanner(const QString &templatePath, const SheetPart &sheet,
                 const std::vector<std::string> &sharedStrings,
                 const std::vector<RegisteredTable> &tables);

    std::optional<SheetPlan> plan(const std::string &sheetXml) const;

private:
    const QString &m_templatePath;
    const SheetPart &m_sheet;
    const std::vector<std::string> &m_sharedStrings;
    const std::vector<RegisteredTable> &m_tables;
};

} // namespace vesk::report
