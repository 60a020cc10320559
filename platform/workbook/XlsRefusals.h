#pragma once

#include "platform/Error.h"

#include <QByteArrayView>

namespace vesk::workbook {

// The .xls files that are refused whole, whichever part of the file gives them away. The
// texts carry the cause alone: the loader adds the file's name.
inline Error olderExcelFormatError()
{
    return Error(QStringLiteral("the workbook was saved in an Excel format older than Excel 97, "
                                "which cannot be read"));
}

// Excel 2 to 4 wrote the bare record stream, starting with its BOF record (ids 0x0009,
// 0x0209, 0x0409), where later versions write a compound file.
inline bool startsAsBareOldBiffStream(QByteArrayView head)
{
    return head.size() >= 2 && head[0] == '\x09' && (head[1] == '\x00' || head[1] == '\x02' || head[1] == '\x04');
}

inline Error encryptedWorkbookError()
{
    return Error(QStringLiteral("the workbook is encrypted (password protected)"));
}

} // namespace vesk::workbook
