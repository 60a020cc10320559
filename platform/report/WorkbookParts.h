#pragma once

#include <map>
#include <set>
#include <string>

namespace vesk::ooxml {
class ZipArchive;
}

namespace vesk::report {

class TemplatePackage;

// The parts outside the worksheets that change when a report moves cells: the workbook
// asks for a full recalculation on opening (cached formula results are gone), and the
// calculation chain, which lists formula cells by their old places, is left out.
class WorkbookParts
{
public:
    WorkbookParts() = default;
    static WorkbookParts forMovedCells(ooxml::ZipArchive &zip, const TemplatePackage &package);

    bool isDropped(const std::string &part) const { return m_dropped.count(part) > 0; }
    // The new content of a part, or null when the part is copied as it is.
    const std::string *replacement(const std::string &part) const;

private:
    std::map<std::string, std::string> m_replaced;
    std::set<std::string> m_dropped;
};

} // namespace vesk::report
