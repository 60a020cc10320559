/*
 * Builds the Error values shown to the user for template and output problems, each naming the
 * workbook path and, where it applies, the sheet, cell, row, table or field. templateZipError maps
 * a problem met while reading the template's zip package to the closest of these messages.
 */
#include "platform/report/TemplateErrors.h"

#include <QFileInfo>

#include <zip.h>

namespace vesk::report {

Error templateMissing(const QString &path)
{
    return Error(QStringLiteral("The template \"%1\" does not exist.").arg(path));
}

Error templateUnreadable(const QString &path, const QString &cause)
{
    return Error(QStringLiteral("The template \"%1\" cannot be read: %2.").arg(path, cause));
}

Error templateNotXlsx(const QString &path, const QString &cause)
{
    return Error(
        QStringLiteral("The template \"%1\" is not an .xlsx workbook: %2.").arg(path, cause));
}

// Chooses by kind. An unopenable file is reported as missing when nothing exists at the path. A
// container libzip rejects as no zip, inconsistent or using an unsupported compression method is
// reported as not an .xlsx, and so is a missing part. Other failures are reported as unreadable,
// naming the part where there is one.
Error templateZipError(const QString &path, const ooxml::ZipProblem &problem)
{
    using Kind = ooxml::ZipProblem::Kind;
    const QString part = QString::fromStdString(problem.part);
    switch (problem.kind) {
    case Kind::FileUnopenable:
        if (!QFileInfo::exists(path))
            return templateMissing(path);
        return templateUnreadable(path, problem.cause);
    case Kind::NotAContainer:
        if (problem.code == ZIP_ER_NOZIP || problem.code == ZIP_ER_INCONS
            || problem.code == ZIP_ER_COMPNOTSUPP)
            return templateNotXlsx(path, problem.cause);
        return templateUnreadable(path, problem.cause);
    case Kind::PartMissing:
        return templateNotXlsx(path, QStringLiteral("the part \"%1\" is missing").arg(part));
    case Kind::PartTooLarge:
        return templateUnreadable(
            path,
            QStringLiteral("the part \"%1\" inflates to more than the reader allows").arg(part));
    case Kind::PartSizeUnknown:
    case Kind::PartUnopenable:
    case Kind::PartDamaged:
        // These kinds fall through to the damaged-part message, with the cause in parentheses.
        break;
    }
    return templateUnreadable(
        path, QStringLiteral("the part \"%1\" is damaged (%2)").arg(part, problem.cause));
}

Error templateUnknownTable(const QString &path, const QString &table, const QString &cell,
                           const QString &sheet)
{
    return Error(QStringLiteral("The template \"%1\" names an unknown table \"%2\" in cell %3 "
                                "of sheet \"%4\".")
                     .arg(path, table, cell, sheet));
}

Error templateUnknownField(const QString &path, const QString &table, const QString &field,
                           const QString &cell, const QString &sheet)
{
    // The field is passed before the table, matching %2 for the field and %3 for the table in the
    // text.
    return Error(QStringLiteral("The template \"%1\" names an unknown field \"%2\" of table "
                                "\"%3\" in cell %4 of sheet \"%5\".")
                     .arg(path, field, table, cell, sheet));
}

Error templateBadTag(const QString &path, const QString &tag, const QString &cell,
                     const QString &sheet)
{
    return Error(QStringLiteral("The template \"%1\" holds the malformed tag \"%2\" in cell %3 "
                                "of sheet \"%4\".")
                     .arg(path, tag, cell, sheet));
}

Error templateTwoTablesInRow(const QString &path, int row, const QString &sheet)
{
    // The row is turned into a QString so that all three values fill %1 to %3 in a single
    // multi-argument arg call.
    return Error(QStringLiteral("The template \"%1\" has fields of two tables in row %2 of "
                                "sheet \"%3\"; a repeated row can show one table only.")
                     .arg(path, QString::number(row), sheet));
}

Error templateSharedFormula(const QString &path, const QString &cell, const QString &sheet)
{
    return Error(QStringLiteral("The template \"%1\" has a shared formula in cell %2 of the "
                                "repeated row of sheet \"%3\"; enter the formula in that cell "
                                "on its own.")
                     .arg(path, cell, sheet));
}

Error templateTooManyRows(const QString &path, const QString &sheet)
{
    // %2 comes before %1 in the text, so the sheet, passed second, is named first.
    return Error(QStringLiteral("The records do not fit on sheet \"%2\" of the template "
                                "\"%1\": a worksheet has at most 1048576 rows.")
                     .arg(path, sheet));
}

Error templateRowBeyondLastRow(const QString &path, int row, const QString &sheet)
{
    // Both row messages state the worksheet limit as literal text, independent of the limit the
    // planner checks.
    return Error(QStringLiteral("The template \"%1\" has row %2 on sheet \"%3\": a worksheet "
                                "has at most 1048576 rows.")
                     .arg(path, QString::number(row), sheet));
}

Error templateRowsOutOfOrder(const QString &path, int row, const QString &sheet)
{
    return Error(QStringLiteral("The template \"%1\" has row %2 of sheet \"%3\" twice or "
                                "after a row below it; a worksheet's rows must go from top to "
                                "bottom.")
                     .arg(path, QString::number(row), sheet));
}

Error outputExists(const QString &path)
{
    return Error(QStringLiteral("The workbook \"%1\" already exists.").arg(path));
}

Error outputUnwritable(const QString &path, const QString &cause)
{
    return Error(QStringLiteral("The workbook \"%1\" cannot be written: %2.").arg(path, cause));
}

} // namespace vesk::report
