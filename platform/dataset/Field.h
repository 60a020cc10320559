#pragma once

#include "platform/dataset/ColumnDef.h"

#include <QString>
#include <QVariant>

namespace vesk {

class Dataset;

// A field object: a cheap handle on one column of a table, resolved once and then used for
// every record. It reads and writes the table's current record (the pending record while the
// table is in edit or insert state). A default-constructed Field is invalid.
class Field
{
public:
    Field() = default;
    Field(Dataset *dataset, int index)
        : m_dataset(dataset)
        , m_index(index)
    {
    }

    bool isValid() const { return m_dataset != nullptr; }
    Dataset *dataset() const { return m_dataset; }
    int index() const { return m_index; } // position among the table's fields

    QString name() const;
    FieldType type() const;
    int size() const; // maximum length of a text field, in characters

    // How grids show the value: "##0.00" gives two decimals, "###0.0000000" seven; an empty
    // format shows the value as it is. Display only: the stored value keeps full precision.
    QString displayFormat() const;
    void setDisplayFormat(const QString &format);
    QString displayText() const;

    bool isNull() const;
    inline double toDouble() const; // null gives 0.0; defined with Dataset
    QString toString() const; // null gives the empty text
    QVariant value() const;   // null gives an invalid QVariant

    // Writing needs the table in edit or insert state. A text longer than the field's size
    // is cut to that size without an error, never inside a surrogate pair.
    inline void setDouble(double value) const; // defined with Dataset
    void setString(const QString &value) const;
    void setValue(const QVariant &value) const;
    void clear() const;

    friend bool operator==(const Field &, const Field &) = default;

private:
    Dataset *m_dataset = nullptr;
    int m_index = -1;
};

} // namespace vesk

// The inline reads and writes of numbers are defined with the table.
#include "platform/dataset/Dataset.h"
