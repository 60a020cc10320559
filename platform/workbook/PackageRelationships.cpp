#include "platform/workbook/PackageRelationships.h"

#include "platform/workbook/XmlPart.h"

#include <cstring>

namespace vesk::workbook {

namespace {

std::string relationshipsPartOf(const std::string &sourcePart)
{
    const std::size_t slash = sourcePart.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? sourcePart : sourcePart.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

} // namespace

PackageRelationships::PackageRelationships(ZipArchive &archive, const std::string &sourcePart,
                                           const QString &path)
{
    const std::string name = relationshipsPartOf(sourcePart);
    if (!archive.contains(name))
        return;
    const XmlPart part(archive, name, path);
    for (pugi::xml_node node = part.root().first_child(); node; node = node.next_sibling()) {
        if (!hasLocalName(node, "Relationship"))
            continue;
        if (std::strcmp(node.attribute("TargetMode").value(), "External") == 0)
            continue;
        m_relationships.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                                   resolve(sourcePart, node.attribute("Target").value())});
        m_indexById.emplace(m_relationships.back().id, m_relationships.size() - 1);
    }
}

const PackageRelationships::Relationship *PackageRelationships::withId(std::string_view id) const
{
    const auto found = m_indexById.find(std::string(id));
    return found == m_indexById.end() ? nullptr : &m_relationships[found->second];
}

const PackageRelationships::Relationship *
PackageRelationships::withType(std::string_view typeSuffix) const
{
    for (const Relationship &relationship : m_relationships) {
        if (std::string_view(relationship.type).ends_with(typeSuffix))
            return &relationship;
    }
    return nullptr;
}

std::string PackageRelationships::resolve(const std::string &sourcePart, const std::string &target)
{
    std::string joined;
    if (!target.empty() && target.front() == '/') {
        joined = target.substr(1);
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        joined = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1))
                 + target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string part;
    for (const std::string &segment : segments)
        part += (part.empty() ? "" : "/") + segment;
    return part;
}

} // namespace vesk::workbook
