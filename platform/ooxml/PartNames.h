#pragma once

#include <string>

namespace vesk::ooxml {

// The part that holds the relationships of a part: "xl/workbook.xml" ->
// "xl/_rels/workbook.xml.rels"; the empty name gives the package's own "_rels/.rels".
std::string relationshipsPartOf(const std::string &sourcePart);

// The part a relationship target points at, seen from the part that holds the relationship:
// relative to that part's folder, or from the package root when it starts with a slash.
std::string resolveTarget(const std::string &sourcePart, const std::string &target);

} // namespace vesk::ooxml
