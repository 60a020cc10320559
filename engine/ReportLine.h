#pragma once

#include "engine/ReportCells.h"

#include <QString>
#include <QStringView>

namespace vesk {

// One line of the printed page, built cell by cell from the left.
class ReportLine
{
public:
    ReportLine &blanks(int count)
    {
        m_text += QString(count, u' ');
        return *this;
    }
    // A text right-aligned in width characters.
    ReportLine &text(QStringView text, int width)
    {
        m_text += FormatTextCell(text, width);
        return *this;
    }
    // A value with two decimals, right-aligned in width characters.
    ReportLine &number(double value, int width)
    {
        m_text += FormatNumberCell(value, width);
        return *this;
    }

    const QString &str() const { return m_text; }

private:
    QString m_text;
};

} // namespace vesk
