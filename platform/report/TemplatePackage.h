#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vesk::report {

class ZipReader;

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
    explicit TemplatePackage(const ZipReader &zip);

    const std::string &workbookPart() const { return m_workbookPart; }
    const std::string &workbookRelsPart() const { return m_workbookRelsPart; }
    const std::vector<SheetPart> &sheets() const { return m_sheets; }
    // Plain text of every shared string, rich-text runs joined.
    const std::vector<std::string> &sharedStrings() const { return m_sharedStrings; }
    const std::optional<std::string> &calcChainPart() const { return m_calcChainPart; }

    // The part a relationship target points to, seen from the part that holds the
    // relationship; absolute targets ("/xl/...") are taken from the package root.
    static std::string resolveTarget(const std::string &sourcePart, const std::string &target);

private:
    void readSharedStrings(const ZipReader &zip, const std::string &part);

    std::string m_workbookPart;
    std::string m_workbookRelsPart;
    std::vector<SheetPart> m_sheets;
    std::vector<std::string> m_sharedStrings;
    std::optional<std::string> m_calcChainPart;
};

} // namespace vesk::report
