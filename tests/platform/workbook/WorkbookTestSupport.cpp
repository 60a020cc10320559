/*
 * Helpers shared by the workbook tests: fixture paths, lookups into loaded WorkbookData, the parts
 * of a minimal one-sheet .xlsx, and writing, reading and error-checking files. Lookups search
 * linearly and take the first match. A miss gives nullptr, a placeholder text or a negative width
 * rather than a failure. The exceptions are sheetNamed and formatOf, which throw.
 */
#include "WorkbookTestSupport.h"

#include "platform/Error.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vesk::workbook::test {

QString fixture(const char *name)
{
    // VESK_TEST_DATA_DIR must expand to a string literal, since it is joined to the next literal
    // by the compiler.
    return QStringLiteral(VESK_TEST_DATA_DIR "/workbook/") + QString::fromUtf8(name);
}

const Sheet &sheetNamed(const WorkbookData &data, const QString &name)
{
    for (const Sheet &sheet : data.sheets) {
        if (sheet.name == name)
            return sheet;
    }
    // A std::runtime_error, not a vesk::Error, so a test expecting a loader error cannot take a
    // missing sheet for one.
    throw std::runtime_error("no sheet " + name.toStdString());
}

const Row *rowAt(const Sheet &sheet, int row)
{
    for (const Row &candidate : sheet.rows) {
        // Returns a pointer into sheet.rows, which stays valid while the sheet is alive and its
        // rows unchanged.
        if (candidate.row == row)
            return &candidate;
    }
    return nullptr;
}

const Cell *cellAt(const Sheet &sheet, int row, int column)
{
    const Row *found = rowAt(sheet, row);
    if (found == nullptr)
        return nullptr;
    for (const Cell &cell : found->cells) {
        if (cell.column == column)
            return &cell;
    }
    return nullptr;
}

QString textOf(const WorkbookData &data, const Cell &cell)
{
    // An index outside the string table gives "<no text>" instead of throwing, so a test can
    // compare it as text.
    if (cell.text < 0 || cell.text >= static_cast<int>(data.strings.size()))
        return QStringLiteral("<no text>");
    return data.strings[static_cast<std::size_t>(cell.text)];
}

QString formatOf(const WorkbookData &data, const Cell &cell)
{
    // at() throws std::out_of_range for an index past the list. A negative index turns into a huge
    // size_t and throws as well.
    return data.formats.at(static_cast<std::size_t>(cell.format));
}

double widthOf(const Sheet &sheet, int column)
{
    for (const ColumnWidth &range : sheet.columnWidths) {
        // Ranges include both ends, and the first matching range wins.
        if (range.first <= column && column <= range.last)
            return range.width;
    }
    return -1.0;
}

ZipEntries minimalXlsx(const QByteArray &sheetXml)
{
    // The parts come in a fixed order with the sheet part last, which tests rely on when they drop
    // it with pop_back. Both relationship files use Id rId1, and the single sheet "One" points
    // through it to its part.
    return {
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"One\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT_ in a void helper returns only from the helper; the caller goes on, with the
    // failure already recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void expectError(const std::function<WorkbookData(const QString &)> &load, const QString &path,
                 const char *cause)
{
    try {
        load(path);
        ADD_FAILURE() << "no error for " << cause;
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(": "))) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(cause))) << error.what();
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be opened reads as empty bytes, with no error.
    return file.readAll();
}

} // namespace vesk::workbook::test
