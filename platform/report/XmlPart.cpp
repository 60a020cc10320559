#include "platform/report/XmlPart.h"

#include "platform/report/TemplateErrors.h"

#include <sstream>

namespace vesk::report {

void parseTemplatePart(pugi::xml_document &document, const std::string &text,
                       const QString &templatePath, const std::string &partName)
{
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kKeepAllXml, pugi::encoding_utf8);
    if (!result)
        throw templateNotXlsx(templatePath,
                              QStringLiteral("the part \"%1\" is not well-formed XML (%2 at "
                                             "offset %3)")
                                  .arg(QString::fromStdString(partName),
                                       QString::fromUtf8(result.description()),
                                       QString::number(result.offset)));
}

std::string_view localName(const pugi::xml_node &node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string prefixOf(const pugi::xml_node &node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

pugi::xml_node firstChildNamed(const pugi::xml_node &parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && localName(child) == name)
            return child;
    }
    return {};
}

std::string printXml(const pugi::xml_node &node)
{
    std::ostringstream stream;
    node.print(stream, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(stream).str();
}

void appendEscaped(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
                out += "_x00";
                out += hex[byte >> 4];
                out += hex[byte & 0x0F];
                out += '_';
            } else {
                out += ch;
            }
        }
        }
    }
}

} // namespace vesk::report
