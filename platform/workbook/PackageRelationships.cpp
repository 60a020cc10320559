/*
 * Reads one part's relationships part into a list in file order, plus an index by id. Each
 * internal target is resolved against the source part, so lookups return part names.
 */
#include "platform/workbook/PackageRelationships.h"

#include "platform/ooxml/PartNames.h"
#include "platform/workbook/XmlPart.h"

#include <cstring>

namespace vesk::workbook {

PackageRelationships::PackageRelationships(ooxml::ZipArchive &archive, const std::string &sourcePart,
                                           const QString &path)
{
    const std::string name = ooxml::relationshipsPartOf(sourcePart);
    // With no relationships part, the list and the index both stay empty, and every lookup gives
    // nullptr.
    if (!archive.contains(name))
        return;
    const XmlPart part(archive, name, path);
    for (pugi::xml_node node = part.root().first_child(); node; node = node.next_sibling()) {
        if (!ooxml::hasLocalName(node, "Relationship"))
            continue;
        // External targets are left out entirely, so neither withId nor withType can find them.
        if (std::strcmp(node.attribute("TargetMode").value(), "External") == 0)
            continue;
        m_relationships.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                                   ooxml::resolveTarget(sourcePart, node.attribute("Target").value())});
        // emplace does not overwrite, so for a repeated id the index keeps the first entry. The
        // later entry stays in the list and only withType can reach it.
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
    // Scans in file order, so the first matching relationship wins.
    for (const Relationship &relationship : m_relationships) {
        if (std::string_view(relationship.type).ends_with(typeSuffix))
            return &relationship;
    }
    return nullptr;
}

} // namespace vesk::workbook
