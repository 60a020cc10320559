#pragma once

#include "platform/dataset/Dataset.h"

namespace vesk {

// Keeps a table's controls quiet while an import appends many records, and lets them show
// the result once at the end, also after an error.
class QuietTable
{
public:
    explicit QuietTable(Dataset &table)
        : m_table(table)
    {
        m_table.disableControls();
    }
    ~QuietTable() { m_table.enableControls(); }
    QuietTable(const QuietTable &) = delete;
    QuietTable &operator=(const QuietTable &) = delete;

private:
    Dataset &m_table;
};

} // namespace vesk
