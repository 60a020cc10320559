/*
 * Maps format codes to positions in a borrowed list and appends codes it has not seen, so each
 * code gets one stable index; the list must outlive the catalog.
 */
#include "platform/workbook/FormatCatalog.h"

namespace vesk::workbook {

FormatCatalog::FormatCatalog(std::vector<QString> &formats)
    : m_formats(formats)
{
    // A code listed twice keeps its later index.
    for (int i = 0; i < static_cast<int>(m_formats.size()); ++i)
        m_indexes.insert(m_formats[static_cast<std::size_t>(i)], i);
}

int FormatCatalog::indexOf(const QString &code)
{
    const auto found = m_indexes.constFind(code);
    if (found != m_indexes.constEnd())
        return *found;
    const int index = static_cast<int>(m_formats.size());
    m_formats.push_back(code);
    m_indexes.insert(code, index);
    return index;
}

} // namespace vesk::workbook
