/*
 * Turns a zip problem met while opening a workbook into a vesk::Error whose message is the file's
 * path, a colon and the cause in the reader's words. causeOf picks the cause from the problem's
 * kind and, for a file that is not a usable container, also from its libzip error code.
 */
#include "platform/workbook/WorkbookZipErrors.h"

#include <zip.h>

namespace vesk::workbook {

namespace {

QString causeOf(const ooxml::ZipProblem &problem)
{
    using Kind = ooxml::ZipProblem::Kind;
    const QString part = QStringLiteral("the part ") + QString::fromStdString(problem.part);
    switch (problem.kind) {
    case Kind::FileUnopenable:
        return QStringLiteral("the file cannot be opened");
    case Kind::NotAContainer:
        // ZIP_ER_NOZIP is libzip's code for a file that is not a zip archive at all; any other
        // code reports a damaged container, with the cause text unless the code is ZIP_ER_NOENT.
        if (problem.code == ZIP_ER_NOZIP)
            return QStringLiteral("the file is not a workbook (no zip container)");
        if (problem.code == ZIP_ER_NOENT)
            return QStringLiteral("the zip container is damaged");
        return QStringLiteral("the zip container is damaged (") + problem.cause + QLatin1Char(')');
    case Kind::PartMissing:
        return part + QStringLiteral(" is missing");
    case Kind::PartSizeUnknown:
        return part + QStringLiteral(" is damaged");
    case Kind::PartTooLarge:
        return part + QStringLiteral(" inflates to more than the reader allows");
    case Kind::PartUnopenable:
        return part + QStringLiteral(" cannot be read (") + problem.cause + QLatin1Char(')');
    case Kind::PartDamaged:
        break;
    }
    // PartDamaged ends up here, as does any kind the switch does not list.
    return part + QStringLiteral(" is damaged (") + problem.cause + QLatin1Char(')');
}

} // namespace

Error workbookZipError(const QString &path, const ooxml::ZipProblem &problem)
{
    return Error(path + QStringLiteral(": ") + causeOf(problem));
}

} // namespace vesk::workbook
