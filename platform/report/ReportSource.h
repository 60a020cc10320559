#pragma once

#include <QString>

namespace vesk::report {

// A table as the template report reads it: named fields, records in table order and a value
// per field and record. The report engine sees tables only through this interface, so it
// can fill a workbook from any table without knowing how the table is kept.
class ReportSource
{
public:
    virtual ~ReportSource() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    // Numeric fields are written as numbers, all others as texts.
    virtual bool isNumeric(int field) const = 0;

    virtual int recordCount() const = 0;
    virtual bool isNull(int record, int field) const = 0;
    virtual double number(int record, int field) const = 0;
    virtual QString text(int record, int field) const = 0;
};

} // namespace vesk::report
