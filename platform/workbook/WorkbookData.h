#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

// What a file loader hands to the reader: the stored content of a workbook, independent of
// its file format. Displayed texts are made from it on demand by the reader.

enum class CellKind : std::uint8_t { Number, Text, Boolean, Error };

// Members ordered so that a cell takes 24 bytes: a large sheet holds millions of them.
struct Cell
{
    double number = 0.0;       // Number; Boolean as 0 or 1
    int column = 0;            // 1-based
    int format = 0;            // index into WorkbookData::formats; 0 is "General"
    int text = -1;             // Text and Error: index into WorkbookData::strings
    CellKind kind = CellKind::Number;
};

struct Row
{
    int row = 0;               // 1-based
    double height = -1.0;      // points; below 0 when the row keeps the sheet's default
    std::vector<Cell> cells;   // ascending by column, no two with one column
};

struct ColumnWidth
{
    int first = 0;             // 1-based, inclusive
    int last = 0;
    double width = 0.0;        // in characters of the default font's digit width
};

struct Sheet
{
    QString name;
    std::vector<Row> rows;                 // ascending by row, no two with one row
    std::vector<ColumnWidth> columnWidths; // ascending, not overlapping
    double defaultRowHeight = 15.0;        // points
    double defaultColumnWidth = 8.43;      // characters
};

enum class FileFormat : std::uint8_t { Xlsx, Xls };

struct WorkbookData
{
    FileFormat format = FileFormat::Xlsx;
    std::vector<Sheet> sheets;
    int activeSheet = 0;                   // 0-based index into sheets
    bool date1904 = false;
    std::vector<QString> strings;          // shared, inline and formula strings, error texts
    std::vector<QString> formats{QStringLiteral("General")}; // number format codes
};

// Loaders fill a WorkbookData from a file or throw vesk::Error naming the file and the cause.
WorkbookData loadXlsx(const QString &path);
WorkbookData loadXls(const QString &path);

} // namespace vesk::workbook
