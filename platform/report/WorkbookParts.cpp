/*
 * Builds the changes that writeArchive applies once any sheet has been filled. The workbook always
 * gets calcPr fullCalcOnLoad="1". When the package has a calculation chain, that part is dropped
 * and its entries are removed from the content types and from the workbook relationships. Every
 * changed part is parsed with parseTemplatePart and printed back raw. All of this runs before the
 * output is opened, so a malformed part throws while the output is still untouched.
 */
#include "platform/report/WorkbookParts.h"

#include "platform/ooxml/ZipArchive.h"
#include "platform/report/TemplatePackage.h"
#include "platform/report/XmlPart.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>

namespace vesk::report {

namespace {

constexpr const char *kContentTypes = "[Content_Types].xml";

// calcPr follows these elements of a workbook, whichever of them are present.
constexpr std::array<std::string_view, 4> kBeforeCalcPr = {
    "sheets", "functionGroups", "externalReferences", "definedNames"};

// An existing calcPr keeps its other attributes; only fullCalcOnLoad is set.
std::string withFullCalcOnLoad(ooxml::ZipArchive &zip, const std::string &part)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(part), zip.path(), part);
    pugi::xml_node workbook = document.document_element();
    pugi::xml_node calcPr = ooxml::childNamed(workbook, "calcPr");
    if (!calcPr) {
        pugi::xml_node after;
        // calcPr goes after the last listed element present, which keeps the schema order. For
        // example, with sheets and definedNames present it lands after definedNames; with none of
        // them it is appended at the end.
        for (const pugi::xml_node child : workbook.children()) {
            if (std::find(kBeforeCalcPr.begin(), kBeforeCalcPr.end(), ooxml::localName(child))
                != kBeforeCalcPr.end())
                after = child;
        }
        // The root's prefix is reused, so a prefixed workbook gets a prefixed calcPr in the same
        // namespace.
        const std::string name = ooxml::prefixOf(workbook) + "calcPr";
        calcPr = after ? workbook.insert_child_after(name.c_str(), after)
                       : workbook.append_child(name.c_str());
    }
    // An existing attribute is overwritten rather than added a second time.
    if (!calcPr.attribute("fullCalcOnLoad"))
        calcPr.append_attribute("fullCalcOnLoad");
    calcPr.attribute("fullCalcOnLoad").set_value("1");
    return printXml(document);
}

// The part without the children whose attribute ends with the given text.
std::string withoutEntries(ooxml::ZipArchive &zip, const std::string &part, const char *attribute,
                           std::string_view ending)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(part), zip.path(), part);
    pugi::xml_node root = document.document_element();
    for (pugi::xml_node child = root.first_child(); child;) {
        // The next sibling is taken first because remove_child frees child, and its sibling link
        // can't be read afterwards.
        const pugi::xml_node next = child.next_sibling();
        const std::string_view value = child.attribute(attribute).value();
        // A child without the attribute reads as empty and is kept, because the ending passed in
        // is never empty.
        if (value.size() >= ending.size() && value.substr(value.size() - ending.size()) == ending)
            root.remove_child(child);
        child = next;
    }
    return printXml(document);
}

} // namespace

WorkbookParts WorkbookParts::forMovedCells(ooxml::ZipArchive &zip, const TemplatePackage &package)
{
    WorkbookParts parts;
    parts.m_replaced[package.workbookPart()] = withFullCalcOnLoad(zip, package.workbookPart());
    if (const auto &calcChain = package.calcChainPart()) {
        parts.m_dropped.insert(*calcChain);
        // Content-type PartNames are absolute, so "/" is put before the zip entry name:
        // "xl/calcChain.xml" is matched as "/xl/calcChain.xml".
        parts.m_replaced[kContentTypes] =
            withoutEntries(zip, kContentTypes, "PartName", "/" + *calcChain);
        parts.m_replaced[package.workbookRelsPart()] =
            withoutEntries(zip, package.workbookRelsPart(), "Type", "/calcChain");
    }
    return parts;
}

// The map lookup returns a pointer into m_replaced, which stays valid as long as this object
// lives.
const std::string *WorkbookParts::replacement(const std::string &part) const
{
    const auto found = m_replaced.find(part);
    return found == m_replaced.end() ? nullptr : &found->second;
}

} // namespace vesk::report
