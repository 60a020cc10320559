#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace vesk::ooxml {

// Elements and attributes of a package part are matched by their local name, since writers
// may give the spreadsheet namespace a prefix ("x:row").

// The name without its namespace prefix ("x:row" -> "row").
inline std::string_view localName(std::string_view qualified)
{
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}
inline std::string_view localName(const char *qualified)
{
    return localName(std::string_view(qualified));
}
inline std::string_view localName(pugi::xml_node node)
{
    return localName(node.name());
}

inline bool hasLocalName(const char *qualified, std::string_view local)
{
    return localName(qualified) == local;
}
inline bool hasLocalName(pugi::xml_node node, std::string_view local)
{
    return hasLocalName(node.name(), local);
}

// The namespace prefix of an element including the colon ("x:" or "").
std::string prefixOf(pugi::xml_node node);

// The first child element, or attribute, with that local name.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view local);
pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view local);

} // namespace vesk::ooxml
