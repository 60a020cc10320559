#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vesk::ooxml {
class ZipArchive;
}

namespace vesk::report {

struct SheetPart
{
    QString name;     // as the workbook shows it on the tab
    std::string part; // zip entry of the worksheet, "xl/worksheets/sheet1.xml"
};

// The structure of an .xlsx template: where the workbook, its worksheets, shared strings and
// calculation chain live, found by following the package relationships.
class TemplatePackage
{
public:
    explicit TemplatePackage(ooxml::ZipArchive &zip);

    const std::string &workbookPart() const { return m_workbookPart; }
    const std::string &workbookRelsPart() const { return m_workbookRelsPart; }
    const std::vector<SheetPart> &sheets() const { return m_sheets; }
    // Plain text of every shared string, rich-text runs joined.
    const std::vector<std::string> &sharedStrings() const { return m_sharedStrings; }
    const std::optional<std::string> &calcChainPart() const { return m_calcChainPart; }

private:
    void readSharedStrings(ooxml::ZipArchive &zip, const std::string &part);

    std::string m_workbookPart;
    std::string m_workbookRelsPart;
    std::vector<SheetPart> m_sheets;
    std::vector<std::string> m_sharedStrings;
    std::optional<std::string> m_calcChainPart;
};

} // namespace vesk::report
