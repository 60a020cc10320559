#pragma once

#include "platform/report/ReportSource.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace vesk::report::test {

// A table held in memory for the report tests. A record's value is a double, a QString or
// an invalid QVariant for null.
class MemoryTable : public ReportSource
{
public:
    struct Field
    {
        QString name;
        bool numeric;
    };

    explicit MemoryTable(std::vector<Field> fields) : m_fields(std::move(fields)) {}

    void append(std::vector<QVariant> record) { m_records.push_back(std::move(record)); }
    // Reading this record throws, as a table that fails half-way through an export would.
    void failAtRecord(int record) { m_failAt = record; }

    int fieldCount() const override { return static_cast<int>(m_fields.size()); }
    QString fieldName(int field) const override { return m_fields[field].name; }
    bool isNumeric(int field) const override { return m_fields[field].numeric; }
    int recordCount() const override { return static_cast<int>(m_records.size()); }
    bool isNull(int record, int field) const override;
    double number(int record, int field) const override { return value(record, field).toDouble(); }
    QString text(int record, int field) const override { return value(record, field).toString(); }

private:
    const QVariant &value(int record, int field) const;

    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_records;
    int m_failAt = -1;
};

} // namespace vesk::report::test
