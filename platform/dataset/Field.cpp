/*
 * Implements the field handle by forwarding each read and write to its table by position, so a
 * Field holds no value of its own. Display text and QVariant conversions choose the number path or
 * the text path from the field's type.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/Dataset.h"
#include "platform/dataset/DisplayFormat.h"

namespace vesk {

QString Field::name() const
{
    return m_dataset->fieldObject(m_index).definition.name;
}

FieldType Field::type() const
{
    return m_dataset->fieldObject(m_index).definition.type;
}

int Field::size() const
{
    const int column = m_dataset->fieldObject(m_index).column;
    // A field that has a column in the table's layout reports that column's size; a field with a
    // negative column falls back to the size in its definition.
    if (column >= 0)
        return m_dataset->layout()[static_cast<std::size_t>(column)].size;
    return m_dataset->fieldObject(m_index).definition.size;
}

QString Field::displayFormat() const
{
    return m_dataset->fieldObject(m_index).displayFormat;
}

void Field::setDisplayFormat(const QString &format)
{
    m_dataset->m_fields[static_cast<std::size_t>(m_index)].displayFormat = format;
}

QString Field::displayText() const
{
    if (isNull())
        return {};
    if (type() == FieldType::Float)
        return formatDisplayNumber(toDouble(), displayFormat());
    return toString();
}

bool Field::isNull() const
{
    return m_dataset->fieldIsNull(m_index);
}

QString Field::toString() const
{
    return m_dataset->fieldString(m_index);
}

QVariant Field::value() const
{
    if (isNull())
        return {};
    if (type() == FieldType::Float)
        return QVariant(toDouble());
    return QVariant(toString());
}

void Field::setString(const QString &value) const
{
    m_dataset->writeString(m_index, value);
}

void Field::setValue(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        clear();
    else if (type() == FieldType::Float && value.canConvert<double>()
             && value.typeId() != QMetaType::QString)
        setDouble(value.toDouble());
    else
        setString(value.toString());
}

void Field::clear() const
{
    m_dataset->writeNull(m_index);
}

} // namespace vesk
