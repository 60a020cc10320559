#include "platform/workbook/XlsxText.h"

#include "platform/workbook/XmlPart.h"

#include <cstring>

namespace vesk::workbook {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of an escape _xHHHH_ at text, or -1 when text holds no escape there.
int escapedUnit(const char *text)
{
    if (text[0] != '_' || text[1] != 'x')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return text[6] == '_' ? unit : -1;
}

} // namespace

QString xlsxDecodedText(const char *utf8)
{
    const char *escape = std::strstr(utf8, "_x");
    if (escape == nullptr)
        return QString::fromUtf8(utf8);
    QString text;
    const char *from = utf8;
    while (escape != nullptr) {
        const int unit = escapedUnit(escape);
        if (unit >= 0) {
            text += QString::fromUtf8(from, escape - from);
            text += QChar(static_cast<char16_t>(unit));
            from = escape + 7;
            escape = std::strstr(from, "_x");
        } else {
            escape = std::strstr(escape + 1, "_x");
        }
    }
    text += QString::fromUtf8(from);
    return text;
}

QString xlsxStringItemText(pugi::xml_node item)
{
    // The common item is one plain <t>: no concatenation needed.
    pugi::xml_node first = item.first_child();
    if (first && !first.next_sibling() && ooxml::hasLocalName(first, "t"))
        return xlsxDecodedText(first.child_value());
    QString text;
    for (pugi::xml_node child = first; child; child = child.next_sibling()) {
        if (ooxml::hasLocalName(child, "t"))
            text += xlsxDecodedText(child.child_value());
        else if (ooxml::hasLocalName(child, "r"))
            text += xlsxDecodedText(ooxml::childNamed(child, "t").child_value());
    }
    return text;
}

} // namespace vesk::workbook
