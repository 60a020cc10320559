#pragma once

#include "platform/ooxml/ZipArchive.h"

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk::workbook {

// The relationships of one part of a zip package (its _rels/<name>.rels part), with every
// internal target turned into the name of the part it points at.
class PackageRelationships
{
public:
    struct Relationship
    {
        std::string id;
        std::string type;
        std::string part;
    };

    // sourcePart is empty for the package's own relationships. A missing .rels part gives
    // no relationships.
    PackageRelationships(ooxml::ZipArchive &archive, const std::string &sourcePart, const QString &path);

    const Relationship *withId(std::string_view id) const;
    // The first relationship whose type ends in typeSuffix ("/worksheet"), so that the
    // transitional and the strict namespaces both match.
    const Relationship *withType(std::string_view typeSuffix) const;

private:
    std::vector<Relationship> m_relationships;
    std::unordered_map<std::string, std::size_t> m_indexById; // the first of each id
};

} // namespace vesk::workbook
