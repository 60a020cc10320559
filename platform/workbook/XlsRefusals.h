#pragma once

#include "platform/Error.h"

namespace vesk::workbook {

// The .xls files that are refused whole, whichever part of the file gives them away. The
// texts carry the cause alone: the loader adds the file's name.
inline Error olderExcelFormatError()
{
    return Error(QStringLiteral("the workbook was saved in an Excel format older than Excel 97, "
                                "which cannot be read"));
}

inline Error encryptedWorkbookError()
{
    return Error(QStringLiteral("the workbook is encrypted (password protected)"));
}

} // namespace vesk::workbook
