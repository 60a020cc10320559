#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace vesk::workbook {

// Keeps each number format code once in a workbook's format list, so that cells of equal
// format share an index whatever format id or record the file gave them.
class FormatCatalog
{
public:
    explicit FormatCatalog(std::vector<QString> &formats);

    int indexOf(const QString &code);

private:
    std::vector<QString> &m_formats;
    QHash<QString, int> m_indexes;
};

} // namespace vesk::workbook
