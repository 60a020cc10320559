/*
 * Turns the text of string items into QString. xlsxStringItemText gathers the <t> texts of an item
 * in order, and each one passes through xlsxDecodedText. That function replaces every well-formed
 * _xHHHH_ escape with the UTF-16 code unit it names and converts the bytes around the escapes from
 * UTF-8.
 */
#include "platform/workbook/XlsxText.h"

#include "platform/workbook/XmlPullReader.h"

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
int escapedUnit(std::string_view text)
{
    // An escape is exactly seven bytes: "_x0041_" gives 0x41, which is 65. Hex digits count in
    // either case.
    if (text.size() < 7 || text[0] != '_' || text[1] != 'x')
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

QString xlsxDecodedText(std::string_view utf8)
{
    std::size_t escape = utf8.find("_x");
    // Texts without "_x" convert in one step.
    if (escape == std::string_view::npos)
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString text;
    std::size_t from = 0;
    while (escape != std::string_view::npos) {
        const int unit = escapedUnit(utf8.substr(escape));
        // The text before the escape is copied, the unit is added, and the search resumes after
        // the escape's seven bytes: "a_x0041_b" gives "aAb".
        if (unit >= 0) {
            text += QString::fromUtf8(utf8.data() + from, static_cast<qsizetype>(escape - from));
            text += QChar(static_cast<char16_t>(unit));
            from = escape + 7;
            escape = utf8.find("_x", from);
        } else {
            // When there is no escape here, the search goes on one byte later, so "_x_x0041_"
            // still finds the second one.
            escape = utf8.find("_x", escape + 1);
        }
    }
    text += QString::fromUtf8(utf8.data() + from, static_cast<qsizetype>(utf8.size() - from));
    return text;
}

QString xlsxStringItemText(XmlPullReader &item)
{
    QString text;
    const int depth = item.depth();
    // Only direct children and a run's own children are matched. Deeper elements, such as the <t>
    // of a phonetic run, are skipped by nextChild.
    while (item.nextChild(depth)) {
        if (item.localName() == "t") {
            text += xlsxDecodedText(item.elementText());
        } else if (item.localName() == "r") {
            const int run = item.depth();
            while (item.nextChild(run)) {
                if (item.localName() == "t")
                    text += xlsxDecodedText(item.elementText());
            }
        }
    }
    return text;
}

} // namespace vesk::workbook
