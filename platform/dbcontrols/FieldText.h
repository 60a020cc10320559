#pragma once

#include <QString>

namespace vesk {

class Field;

// The text a control offers for editing a field of the current record: a number in full
// precision (its shortest exact form, the user's decimal separator), a text as stored, the
// empty text for null.
QString fieldEditText(const Field &field);
// A number as fieldEditText gives it, for a record that is not the current one.
QString numberEditText(double value);

// Writes what the user typed into a field of the pending record. A number may be typed with
// the user's decimal separator or with a point; an empty text clears the field to null. Throws
// vesk::Error with the table's own message for a text that is no finite number ("inf", "nan",
// "1e999" included).
void writeFieldText(const Field &field, const QString &text);

} // namespace vesk
