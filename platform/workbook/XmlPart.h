#pragma once

#include "platform/ooxml/LocalNames.h"
#include "platform/ooxml/ZipArchive.h"

#include <QString>

#include <pugixml.hpp>

#include <string>

namespace vesk::workbook {

// One XML part of a zip package, parsed in place. Element and attribute names are matched
// by their local name, since writers may give the spreadsheet namespace a prefix.
class XmlPart
{
public:
    XmlPart(ooxml::ZipArchive &archive, const std::string &name, const QString &path);

    const std::string &name() const { return m_name; }
    pugi::xml_node root() const { return m_document.document_element(); }

    // Throws vesk::Error naming the file and this part.
    [[noreturn]] void fail(const QString &what) const;

private:
    std::string m_name;
    QString m_path;
    std::string m_text; // pugixml parses in place: the text lives as long as the document
    pugi::xml_document m_document;
};

} // namespace vesk::workbook
