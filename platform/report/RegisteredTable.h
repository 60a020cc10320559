#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vesk::report {

class ReportSource;

// A table registered with the report under the name the template's tags use. Table and
// field names are matched without regard to case.
class RegisteredTable
{
public:
    RegisteredTable(const QString &name, const ReportSource &source);

    const QString &name() const { return m_name; }
    const ReportSource &source() const { return *m_source; }
    bool hasName(std::string_view name) const;
    // The field's index, or -1 when the table has no such field.
    int fieldIndex(std::string_view field) const;

private:
    QString m_name;
    std::string m_foldedName;
    const ReportSource *m_source;
    std::unordered_map<std::string, int> m_fields; // case-folded name -> index
};

} // namespace vesk::report
