/*
 * Finds child elements and attributes by their local name, whatever namespace prefix they carry,
 * and gives an element's own prefix with its colon.
 */
#include "platform/ooxml/LocalNames.h"

namespace vesk::ooxml {

std::string prefixOf(pugi::xml_node node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    // The colon stays in the result, so "x:row" gives "x:" and an unprefixed "row" gives the empty
    // string.
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

pugi::xml_node childNamed(pugi::xml_node parent, std::string_view local)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // Only element nodes are compared, so text or comment children are never returned.
        if (child.type() == pugi::node_element && hasLocalName(child, local))
            return child;
    }
    // An empty handle, which tests false, when no child matches.
    return {};
}

pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view local)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (hasLocalName(attribute.name(), local))
            return attribute;
    }
    return {};
}

} // namespace vesk::ooxml
