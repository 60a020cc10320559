/*
 * GoogleTest uses these PrintTo overloads in failure messages for these types; a list prints
 * inside braces with one quoted entry per line.
 */
#pragma once

// Readable GoogleTest messages for Qt text values.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &lines, std::ostream *out)
{
    *out << "{\n";
    for (const QString &line : lines)
        *out << "  \"" << line.toStdString() << "\"\n";
    *out << '}';
}
