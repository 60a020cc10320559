#include "platform/dbcontrols/FieldText.h"

#include "platform/dataset/Field.h"

#include <QLocale>

#include <cmath>

namespace vesk {

QString fieldEditText(const Field &field)
{
    if (field.isNull())
        return {};
    if (field.type() != FieldType::Float)
        return field.toString();
    return numberEditText(field.toDouble());
}

QString numberEditText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

void writeFieldText(const Field &field, const QString &text)
{
    if (field.type() == FieldType::Float) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            field.clear();
            return;
        }
        QLocale locale;
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(trimmed, &ok);
        if (ok && std::isfinite(value)) {
            field.setDouble(value);
            return;
        }
    }
    // Texts, and numbers written with a point: the table parses those and names a bad one
    // (also "inf", "nan" and numbers beyond the double range).
    field.setString(text);
}

} // namespace vesk
