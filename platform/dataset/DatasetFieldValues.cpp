// The table's side of its field objects: reading the current or pending record, and
// writing the pending one.
#include "platform/dataset/Dataset.h"

#include "platform/Error.h"

#include <QLocale>

#include <cmath>

namespace vesk {

// Only an edit of a record that still exists has stored values to read in; an insert, or a record
// another cursor removed, keeps what the buffer holds. Clearing the flag afterwards also keeps
// this from running again and overwriting values fields have since written.
void Dataset::readPendingRecord() const
{
    if (m_state == State::Edit && m_store && m_store->exists(m_editRecord))
        m_store->readUnread(m_editRecord, m_buffer);
    m_pendingUnread = false;
}

bool Dataset::fieldIsNull(int field) const
{
    const int column = fieldObject(field).column;
    // Edit and insert read the pending buffer, whose nulls are indexed by column.
    if (m_state == State::Edit || m_state == State::Insert)
        return pendingValues().nulls[static_cast<std::size_t>(column)] != 0;
    if (!isActive())
        return true;
    // Called for its effect: it brings the view, and with it m_current, up to date before the
    // current record is read.
    rows();
    return m_current < 0 || m_store->isNull(m_current, column);
}

double Dataset::readDouble(int field) const
{
    if (fieldIsNull(field))
        return 0.0;
    const int column = fieldObject(field).column;
    // A text field is read as a number through its text: text that does not parse gives 0.0.
    if (fieldObject(field).definition.type != FieldType::Float)
        return fieldString(field).toDouble();
    if (m_state == State::Edit || m_state == State::Insert)
        return pendingValues().numbers[static_cast<std::size_t>(m_store->slotOf(column))];
    return m_store->number(m_current, column);
}

QString Dataset::fieldString(int field) const
{
    if (fieldIsNull(field))
        return {};
    const int column = fieldObject(field).column;
    // Formatted as the shortest text that reads back as the same double: 0.1 gives "0.1".
    if (fieldObject(field).definition.type == FieldType::Float)
        return QString::number(fieldDouble(field), 'g', QLocale::FloatingPointShortest);
    if (m_state == State::Edit || m_state == State::Insert)
        return pendingValues().texts[static_cast<std::size_t>(m_store->slotOf(column))];
    return m_store->text(m_current, column).toString();
}

void Dataset::throwNotWritable(int field) const
{
    // An inactive table throws its own error first.
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    // Only a field without a column remains.
    throw Error(QStringLiteral("Field '%1' not found").arg(fieldObject(field).definition.name));
}

void Dataset::writeDoubleElsewhere(int field, double value)
{
    const FieldObject &object = writableField(field);
    const int column = object.column;
    // A number written to a text column is stored as its shortest text, e.g. 2.5 as "2.5", and is
    // cut to the column's size like any text.
    if (object.definition.type != FieldType::Float) [[unlikely]] {
        writeString(field, QString::number(value, 'g', QLocale::FloatingPointShortest));
        return;
    }
    m_buffer.numbers[static_cast<std::size_t>(m_store->slotOf(column))] = value;
    m_buffer.nulls[static_cast<std::size_t>(column)] = 0;
    m_modified = true;
    if (m_disableCount == 0 && m_fieldChangeListeners > 0)
        Q_EMIT fieldChanged(field);
}

void Dataset::writeString(int field, const QString &value)
{
    const int column = writableField(field).column;
    const ColumnDef &stored = m_store->layout()[static_cast<std::size_t>(column)];
    if (stored.type == FieldType::Float) {
        const QString trimmed = value.trimmed();
        // Blank or whitespace-only text written to a number column makes the value null.
        if (trimmed.isEmpty()) {
            writeNull(field);
            return;
        }
        bool ok = false;
        // Parsed in the C locale, so the decimal separator is always '.', whatever the user's
        // locale.
        const double number = QLocale::c().toDouble(trimmed, &ok);
        // "inf", "nan" and numbers beyond the double range are no values a table can hold.
        if (!ok || !std::isfinite(number))
            throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(value));
        writeDouble(field, number);
        return;
    }
    // Over-long text is cut to the column's size, as the table layer always did.
    m_buffer.texts[static_cast<std::size_t>(m_store->slotOf(column))] =
        cutToColumnSize(value, stored.size);
    m_buffer.nulls[static_cast<std::size_t>(column)] = 0;
    m_modified = true;
    if (m_disableCount == 0 && m_fieldChangeListeners > 0)
        Q_EMIT fieldChanged(field);
}

void Dataset::writeNull(int field)
{
    const int column = writableField(field).column;
    m_buffer.nulls[static_cast<std::size_t>(column)] = 1;
    m_modified = true;
    // The slot is cleared as well, so a later read of the buffer finds 0.0 or empty text rather
    // than the old value.
    const auto slot = static_cast<std::size_t>(m_store->slotOf(column));
    if (m_store->layout()[static_cast<std::size_t>(column)].type == FieldType::Float)
        m_buffer.numbers[slot] = 0.0;
    else
        m_buffer.texts[slot].clear();
    if (m_disableCount == 0 && m_fieldChangeListeners > 0)
        Q_EMIT fieldChanged(field);
}

} // namespace vesk
