#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

namespace vesk::workbook {

WorkbookData loadXlsx(const QString &path)
{
    throw Error(path + QStringLiteral(": .xlsx files cannot be read yet"));
}

} // namespace vesk::workbook
