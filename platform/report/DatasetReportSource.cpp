/*
 * Adapts a Dataset to ReportSource. Field names and the numeric flag are read once, at
 * construction. Record counts and values are asked of the dataset on every call, with the same
 * record and field indexes.
 */
#include "platform/report/DatasetReportSource.h"

#include "platform/dataset/Dataset.h"

namespace vesk::report {

DatasetReportSource::DatasetReportSource(Dataset &dataset)
    : m_dataset(dataset)
{
    for (int index = 0; index < dataset.fieldCount(); ++index) {
        const Field field = dataset.field(index);
        // Only Float fields count as numeric; every other field type is handed over as text.
        m_fields.push_back(FieldInfo{field.name(), field.type() == FieldType::Float});
    }
}

int DatasetReportSource::fieldCount() const
{
    return static_cast<int>(m_fields.size());
}

QString DatasetReportSource::fieldName(int field) const
{
    return m_fields[static_cast<std::size_t>(field)].name;
}

bool DatasetReportSource::isNumeric(int field) const
{
    return m_fields[static_cast<std::size_t>(field)].numeric;
}

int DatasetReportSource::recordCount() const
{
    return m_dataset.recordCount();
}

bool DatasetReportSource::isNull(int record, int field) const
{
    return m_dataset.isNullAt(record, field);
}

double DatasetReportSource::number(int record, int field) const
{
    return m_dataset.doubleAt(record, field);
}

QString DatasetReportSource::text(int record, int field) const
{
    return m_dataset.stringAt(record, field);
}

} // namespace vesk::report
