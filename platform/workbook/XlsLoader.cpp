#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

namespace vesk::workbook {

WorkbookData loadXls(const QString &path)
{
    throw Error(path + QStringLiteral(": .xls files cannot be read yet"));
}

} // namespace vesk::workbook
