#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace vesk::report::test {

// Small .xlsx workbooks written by the tests, and the cells read back from an output.
struct FixtureSheet
{
    std::string name;
    std::string sheetData;  // the <row> elements
    std::string afterData;  // elements after </sheetData>, such as <mergeCells>
};

// Writes a workbook with the given sheets, shared strings and a style 1 with two decimals;
// with a calculation chain listing cell A1 of the first sheet when asked.
void writeWorkbook(const QString &path, const std::vector<FixtureSheet> &sheets,
                   const std::vector<std::string> &sharedStrings = {},
                   bool withCalcChain = false);

// Puts content in place of an entry of a written workbook, for parts that writeWorkbook()
// cannot make.
void replaceEntry(const QString &archivePath, const std::string &entry, const std::string &content);

std::string readEntry(const QString &archivePath, const std::string &entry);
bool hasEntry(const QString &archivePath, const std::string &entry);

struct OutputCell
{
    std::string type;    // the t attribute
    std::string style;   // the s attribute
    std::string value;   // <v>, or the text of an inline string
    std::string formula; // <f>
};

// The cells of a worksheet's XML by reference ("B3").
std::map<std::string, OutputCell> cellsOf(const std::string &sheetXml);

} // namespace vesk::report::test
