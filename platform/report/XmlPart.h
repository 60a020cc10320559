#pragma once

#include "platform/ooxml/LocalNames.h"

#include <QString>

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace vesk::report {

// Parsing options that keep a part's text exactly as written, blanks included, so that a
// part written back differs from the template only where the report changed it.
constexpr unsigned int kKeepAllXml =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata | pugi::parse_pi
    | pugi::parse_comments | pugi::parse_doctype;

// Parses one part of the template; a malformed part is an error naming the template.
void parseTemplatePart(pugi::xml_document &document, const std::string &text,
                       const QString &templatePath, const std::string &partName);

std::string printXml(const pugi::xml_node &node);

// The text of a string item (a shared string or an inline string): its plain text and the
// text of its runs. Runs hold no runs, so nothing deeper is read, however deep a damaged or
// hostile part nests them.
std::string stringItemText(const pugi::xml_node &item);

// Appends text with the five XML escapes, for content and attribute values alike. Characters
// that XML 1.0 forbids are written in the workbook escape _xHHHH_.
void appendEscaped(std::string &out, std::string_view text);

} // namespace vesk::report
