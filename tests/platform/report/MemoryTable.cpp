/*
 * Reads the in-memory test table's values, throwing at the record chosen with failAtRecord.
 */
#include "MemoryTable.h"

#include "platform/Error.h"

namespace vesk::report::test {

bool MemoryTable::isNull(int record, int field) const
{
    return !value(record, field).isValid();
}

const QVariant &MemoryTable::value(int record, int field) const
{
    // m_failAt starts at -1, which matches no record.
    if (record == m_failAt)
        throw Error(QStringLiteral("The table failed at record %1.").arg(record));
    return m_records[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

} // namespace vesk::report::test
