#pragma once

#include "platform/Error.h"
#include "platform/ooxml/ZipArchive.h"

#include <QString>

namespace vesk::workbook {

// A workbook's zip problems in the reader's words: the file, then the cause.
Error workbookZipError(const QString &path, const ooxml::ZipProblem &problem);

} // namespace vesk::workbook
