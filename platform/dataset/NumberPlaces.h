#pragma once

#include "platform/dataset/Field.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

// The places of a fixed list of number fields of one table, looked up once: a run reads the
// same fields of each of its many samples (readCurrent) and writes the same fields into each
// of its many records (PendingNumbers::setEach). They serve while the table keeps the layout
// in which they were looked up, and the table must outlive them; after a change of layout,
// or where a field is no number field of the table, each value takes the field's own way.
class NumberPlaces
{
public:
    NumberPlaces(const Dataset &table, std::vector<Field> fields);

    std::size_t size() const { return m_fields.size(); }
    // The fields' values in the table's current record, size() of them, each as
    // Field::toDouble reads it.
    void readCurrent(double *out) const;

private:
    friend class PendingNumbers;
    struct Place
    {
        int number; // among the number columns
        int column;
    };

    const Dataset *m_table;
    std::uint64_t m_layoutVersion;
    std::vector<Field> m_fields;
    std::vector<Place> m_places; // empty where the fields take their own way
};

} // namespace vesk
