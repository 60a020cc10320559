#pragma once

#include "platform/workbook/WorkbookData.h"
#include "support/ZipWriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vesk::workbook::test {

QString fixture(const char *name);

const Sheet &sheetNamed(const WorkbookData &data, const QString &name);
// The stored cell at a 1-based row and column, or nullptr.
const Cell *cellAt(const Sheet &sheet, int row, int column);
const Row *rowAt(const Sheet &sheet, int row);
QString textOf(const WorkbookData &data, const Cell &cell);
QString formatOf(const WorkbookData &data, const Cell &cell);
double widthOf(const Sheet &sheet, int column); // below 0 when the column keeps the default

using vesk::test::ZipEntries;
using vesk::test::writeZip;
// The parts of a minimal workbook with one sheet, each replaceable by name.
ZipEntries minimalXlsx(const QByteArray &sheetXml);
void writeFile(const QString &path, const QByteArray &bytes);

// A damaged file for a table of error cases: write makes it at the given path, and the error
// must contain cause.
struct BadFile
{
    const char *name;
    std::function<void(const QString &)> write;
    const char *cause;
};

// Loads path and expects a vesk::Error that names the file and contains cause.
void expectError(const std::function<WorkbookData(const QString &)> &load, const QString &path,
                 const char *cause);
QByteArray readFile(const QString &path);

} // namespace vesk::workbook::test
