/*
 * Holds the XML helpers used on template parts. They parse a part with kKeepAllXml and turn a
 * malformed part into a template error, print a node back without added formatting, read the text
 * of a string item, and escape text for the output.
 */
#include "platform/report/XmlPart.h"

#include "platform/report/TemplateErrors.h"

#include <sstream>

namespace vesk::report {

void parseTemplatePart(pugi::xml_document &document, const std::string &text,
                       const QString &templatePath, const std::string &partName)
{
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kKeepAllXml, pugi::encoding_utf8);
    // The message carries pugixml's description and the byte offset of the failure within the
    // part.
    if (!result)
        throw templateNotXlsx(templatePath,
                              QStringLiteral("the part \"%1\" is not well-formed XML (%2 at "
                                             "offset %3)")
                                  .arg(QString::fromStdString(partName),
                                       QString::fromUtf8(result.description()),
                                       QString::number(result.offset)));
}

std::string printXml(const pugi::xml_node &node)
{
    std::ostringstream stream;
    // format_raw adds no indentation or line breaks, so the blanks kept while parsing are the only
    // ones in the output.
    node.print(stream, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(stream).str();
}

std::string stringItemText(const pugi::xml_node &item)
{
    std::string text;
    // Only direct t and r children count, and only the first t of each run; other children such as
    // phonetic runs are ignored.
    for (const pugi::xml_node child : item.children()) {
        if (ooxml::localName(child) == "t")
            text += child.text().get();
        else if (ooxml::localName(child) == "r")
            text += ooxml::childNamed(child, "t").text().get();
    }
    return text;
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
            // Control bytes other than tab, LF and CR become _x00HH_, so 0x01 becomes "_x0001_".
            // Bytes from 0x80 up pass through unchanged, which keeps UTF-8 sequences whole.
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
