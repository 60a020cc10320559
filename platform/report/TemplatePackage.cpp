/*
 * Reads the structure of an .xlsx template by following its relationships. The root relationships
 * name the workbook. The workbook's relationships name the shared strings, the calculation chain
 * and the worksheets, and the workbook's sheet list gives the tab names in tab order. The
 * constructor does all the reading and throws a "not an xlsx" error when the content types, the
 * workbook or every worksheet is absent; after that the object only answers queries.
 */
#include "platform/report/TemplatePackage.h"

#include "platform/ooxml/PartNames.h"
#include "platform/ooxml/ZipArchive.h"
#include "platform/report/TemplateErrors.h"
#include "platform/report/XmlPart.h"

#include <pugixml.hpp>

#include <map>

namespace vesk::report {

namespace {

// Relationship types are full URIs, so only their last path segment is compared, whatever
// namespace URI comes before it.
constexpr std::string_view kOfficeDocument = "/officeDocument";
constexpr std::string_view kWorksheet = "/worksheet";
constexpr std::string_view kSharedStrings = "/sharedStrings";
constexpr std::string_view kCalcChain = "/calcChain";

// An empty end always matches. A text shorter than end never matches, which keeps the substr start
// from going below zero.
bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Relationship
{
    std::string type;
    std::string target;
};

// Maps each relationship Id to its type and target. External targets are skipped because they name
// nothing inside the zip. A duplicate Id keeps the last one read, and a malformed part throws
// through parseTemplatePart.
std::map<std::string, Relationship> readRelationships(ooxml::ZipArchive &zip,
                                                      const std::string &relsPart)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(relsPart), zip.path(), relsPart);
    std::map<std::string, Relationship> relationships;
    for (const pugi::xml_node node : document.document_element().children()) {
        if (ooxml::localName(node) != "Relationship"
            || std::string_view(node.attribute("TargetMode").value()) == "External")
            continue;
        relationships[node.attribute("Id").value()] =
            Relationship{node.attribute("Type").value(), node.attribute("Target").value()};
    }
    return relationships;
}

} // namespace

TemplatePackage::TemplatePackage(ooxml::ZipArchive &zip)
{
    if (!zip.contains("[Content_Types].xml"))
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no content types"));
    // std::map iterates in Id order, so if there are several officeDocument relationships, the one
    // with the greatest Id wins. The root relationships belong to no part, so the target is
    // resolved against an empty base.
    for (const auto &[id, relationship] : readRelationships(zip, "_rels/.rels")) {
        if (endsWith(relationship.type, kOfficeDocument))
            m_workbookPart = ooxml::resolveTarget(std::string(), relationship.target);
    }
    if (m_workbookPart.empty())
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no workbook"));

    // Kept so that WorkbookParts can rewrite this part when the calculation chain is left out.
    m_workbookRelsPart = ooxml::relationshipsPartOf(m_workbookPart);
    const auto relationships = readRelationships(zip, m_workbookRelsPart);
    for (const auto &[id, relationship] : relationships) {
        const std::string part = ooxml::resolveTarget(m_workbookPart, relationship.target);
        // A calcChain relationship is kept only when its part exists, so later code is never asked
        // to drop or unlist an entry that the zip lacks.
        if (endsWith(relationship.type, kSharedStrings))
            readSharedStrings(zip, part);
        else if (endsWith(relationship.type, kCalcChain) && zip.contains(part))
            m_calcChainPart = part;
    }

    pugi::xml_document workbook;
    parseTemplatePart(workbook, zip.read(m_workbookPart), zip.path(), m_workbookPart);
    // If there is no sheets element, the null node has no children, so m_sheets stays empty and
    // the error below is thrown.
    const pugi::xml_node sheets = ooxml::childNamed(workbook.document_element(), "sheets");
    for (const pugi::xml_node sheet : sheets.children()) {
        if (ooxml::localName(sheet) != "sheet")
            continue;
        // The relationship id is in the office relationships namespace, whatever its prefix.
        std::string id;
        // If several attributes end in ":id", the last one wins, for example r:id="rId3".
        for (const pugi::xml_attribute attribute : sheet.attributes()) {
            if (endsWith(attribute.name(), ":id"))
                id = attribute.value();
        }
        const auto found = relationships.find(id);
        if (found == relationships.end() || !endsWith(found->second.type, kWorksheet))
            continue; // chart sheets and dialog sheets hold no cells to fill
        // Sheets are kept in the workbook's tab order, each with its resolved zip entry.
        m_sheets.push_back(SheetPart{QString::fromUtf8(sheet.attribute("name").value()),
                                     ooxml::resolveTarget(m_workbookPart, found->second.target)});
    }
    if (m_sheets.empty())
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no worksheet"));
}

// Appends only si children, in document order, so entry i of m_sharedStrings is the text of the
// i-th si, which is the index a shared-string cell holds.
void TemplatePackage::readSharedStrings(ooxml::ZipArchive &zip, const std::string &part)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(part), zip.path(), part);
    for (const pugi::xml_node item : document.document_element().children()) {
        if (ooxml::localName(item) == "si")
            m_sharedStrings.push_back(stringItemText(item));
    }
}

} // namespace vesk::report
