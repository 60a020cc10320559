#pragma once

#include "platform/Error.h"
#include "platform/ooxml/ZipArchive.h"

#include <QString>

namespace vesk::report {

// The texts of the errors a template export can end with. Each names the file and the cause.
Error templateMissing(const QString &path);
Error templateUnreadable(const QString &path, const QString &cause);
Error templateNotXlsx(const QString &path, const QString &cause);
// A problem with the template's zip container, as one of the errors above.
Error templateZipError(const QString &path, const ooxml::ZipProblem &problem);
Error templateUnknownTable(const QString &path, const QString &table, const QString &cell,
                           const QString &sheet);
Error templateUnknownField(const QString &path, const QString &table, const QString &field,
                           const QString &cell, const QString &sheet);
Error templateBadTag(const QString &path, const QString &tag, const QString &cell,
                     const QString &sheet);
Error templateTwoTablesInRow(const QString &path, int row, const QString &sheet);
Error templateSharedFormula(const QString &path, const QString &cell, const QString &sheet);
Error templateTooManyRows(const QString &path, const QString &sheet);
Error templateRowBeyondLastRow(const QString &path, int row, const QString &sheet);
Error templateRowsOutOfOrder(const QString &path, int row, const QString &sheet);
Error outputExists(const QString &path);
Error outputUnwritable(const QString &path, const QString &cause);

} // namespace vesk::report
