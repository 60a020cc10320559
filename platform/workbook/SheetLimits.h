#pragma once

#include "platform/workbook/WorkbookData.h"

namespace vesk::workbook {

// The largest row and column numbers (1-based) that each file format can address.
constexpr int maxRows(FileFormat format)
{
    return format == FileFormat::Xlsx ? 1048576 : 65536;
}

constexpr int maxColumns(FileFormat format)
{
    return format == FileFormat::Xlsx ? 16384 : 256;
}

} // namespace vesk::workbook
