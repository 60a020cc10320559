/*
 * Matches table and field names by Unicode case folding. The constructor folds the table name and
 * every field name once, and each lookup folds the UTF-8 text it is given, so "Amount" and
 * "AMOUNT" find the same field.
 */
#include "platform/report/RegisteredTable.h"

#include "platform/report/ReportSource.h"

namespace vesk::report {

namespace {

std::string folded(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toCaseFolded()
        .toStdString();
}

} // namespace

RegisteredTable::RegisteredTable(const QString &name, const ReportSource &source)
    : m_name(name)
    , m_foldedName(name.toCaseFolded().toStdString())
    , m_source(&source)
{
    for (int field = 0; field < source.fieldCount(); ++field)
        m_fields.emplace(source.fieldName(field).toCaseFolded().toStdString(), field);
}

bool RegisteredTable::hasName(std::string_view name) const
{
    return folded(name) == m_foldedName;
}

int RegisteredTable::fieldIndex(std::string_view field) const
{
    const auto found = m_fields.find(folded(field));
    return found == m_fields.end() ? -1 : found->second;
}

} // namespace vesk::report
