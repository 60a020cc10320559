#pragma once

#include "platform/report/ReportSource.h"

#include <vector>

namespace vesk {
class Dataset;
}

namespace vesk::report {

// Shows a dataset to the template report: its field objects in their order, its records in
// the dataset's visible order. Columns of the layout without a field object are not shown.
// The dataset must stay open and unchanged while a report reads it.
class DatasetReportSource : public ReportSource
{
public:
    explicit DatasetReportSource(Dataset &dataset);

    int fieldCount() const override;
    QString fieldName(int field) const override;
    bool isNumeric(int field) const override;
    int recordCount() const override;
    bool isNull(int record, int field) const override;
    double number(int record, int field) const override;
    QString text(int record, int field) const override;

private:
    struct FieldInfo
    {
        QString name;
        bool numeric;
    };

    const Dataset &m_dataset;
    std::vector<FieldInfo> m_fields;
};

} // namespace vesk::report
