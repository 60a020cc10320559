#include "platform/report/TemplatePackage.h"

#include "platform/report/TemplateErrors.h"
#include "platform/report/XmlPart.h"
#include "platform/report/ZipReader.h"

#include <pugixml.hpp>

#include <map>

namespace vesk::report {

namespace {

constexpr std::string_view kOfficeDocument = "/officeDocument";
constexpr std::string_view kWorksheet = "/worksheet";
constexpr std::string_view kSharedStrings = "/sharedStrings";
constexpr std::string_view kCalcChain = "/calcChain";

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string folderOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string relsPartOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + file + ".rels";
}

struct Relationship
{
    std::string type;
    std::string target;
};

std::map<std::string, Relationship> readRelationships(const ZipReader &zip,
                                                      const std::string &relsPart)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(relsPart), zip.path(), relsPart);
    std::map<std::string, Relationship> relationships;
    for (const pugi::xml_node node : document.document_element().children()) {
        if (localName(node) != "Relationship"
            || std::string_view(node.attribute("TargetMode").value()) == "External")
            continue;
        relationships[node.attribute("Id").value()] =
            Relationship{node.attribute("Type").value(), node.attribute("Target").value()};
    }
    return relationships;
}

std::string textOf(const pugi::xml_node &stringItem)
{
    std::string text;
    for (const pugi::xml_node node : stringItem.children()) {
        if (localName(node) == "t")
            text += node.text().get();
        else if (localName(node) == "r")
            text += textOf(node);
    }
    return text;
}

} // namespace

TemplatePackage::TemplatePackage(const ZipReader &zip)
{
    if (!zip.find("[Content_Types].xml"))
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no content types"));
    for (const auto &[id, relationship] : readRelationships(zip, "_rels/.rels")) {
        if (endsWith(relationship.type, kOfficeDocument))
            m_workbookPart = resolveTarget(std::string(), relationship.target);
    }
    if (m_workbookPart.empty())
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no workbook"));

    m_workbookRelsPart = relsPartOf(m_workbookPart);
    const auto relationships = readRelationships(zip, m_workbookRelsPart);
    for (const auto &[id, relationship] : relationships) {
        const std::string part = resolveTarget(m_workbookPart, relationship.target);
        if (endsWith(relationship.type, kSharedStrings))
            readSharedStrings(zip, part);
        else if (endsWith(relationship.type, kCalcChain) && zip.find(part))
            m_calcChainPart = part;
    }

    pugi::xml_document workbook;
    parseTemplatePart(workbook, zip.read(m_workbookPart), zip.path(), m_workbookPart);
    const pugi::xml_node sheets = firstChildNamed(workbook.document_element(), "sheets");
    for (const pugi::xml_node sheet : sheets.children()) {
        if (localName(sheet) != "sheet")
            continue;
        // The relationship id is in the office relationships namespace, whatever its prefix.
        std::string id;
        for (const pugi::xml_attribute attribute : sheet.attributes()) {
            if (endsWith(attribute.name(), ":id"))
                id = attribute.value();
        }
        const auto found = relationships.find(id);
        if (found == relationships.end() || !endsWith(found->second.type, kWorksheet))
            continue; // chart sheets and dialog sheets hold no cells to fill
        m_sheets.push_back(SheetPart{QString::fromUtf8(sheet.attribute("name").value()),
                                     resolveTarget(m_workbookPart, found->second.target)});
    }
    if (m_sheets.empty())
        throw templateNotXlsx(zip.path(), QStringLiteral("it has no worksheet"));
}

std::string TemplatePackage::resolveTarget(const std::string &sourcePart,
                                           const std::string &target)
{
    std::string joined = !target.empty() && target.front() == '/'
                             ? target.substr(1)
                             : folderOf(sourcePart) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t slash = joined.find('/', start);
        if (slash == std::string::npos)
            slash = joined.size();
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string &segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

void TemplatePackage::readSharedStrings(const ZipReader &zip, const std::string &part)
{
    pugi::xml_document document;
    parseTemplatePart(document, zip.read(part), zip.path(), part);
    for (const pugi::xml_node item : document.document_element().children()) {
        if (localName(item) == "si")
            m_sharedStrings.push_back(textOf(item));
    }
}

} // namespace vesk::report
