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
    struct Context
    {
        const QString &templatePath;
        const SheetPart &sheet;
        const std::vector<std::string> &sharedStrings;
        const std::vector<RegisteredTable> &tables;
    };

    explicit SheetPlanner(Context context);

    std::optional<SheetPlan> plan(const std::string &sheetXml) const;

private:
    Context m_context;
};

} // namespace vesk::report
