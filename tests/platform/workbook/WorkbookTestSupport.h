#pragma once

#include "platform/workbook/WorkbookData.h"

#include <QByteArray>
#include <QString>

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

using ZipEntries = std::vector<std::pair<std::string, QByteArray>>;
// Writes a zip container with the given entries (deflated) to path.
void writeZip(const QString &path, const ZipEntries &entries);
// The parts of a minimal workbook with one sheet, each replaceable by name.
ZipEntries minimalXlsx(const QByteArray &sheetXml);
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

} // namespace vesk::workbook::test
