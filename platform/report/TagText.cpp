/*
 * Cuts a cell's text into literal pieces and tags of the form <#Table.Field>, where both names are
 * nonempty runs of ASCII letters, digits or underscores. parseTagText looks for each "<#" and
 * takes a tag only when both names and the closing '>' follow at once. Otherwise it records the
 * first bad one in malformedTag and keeps scanning after it. The text between tags becomes literal
 * pieces.
 */
#include "platform/report/TagText.h"

namespace vesk::report {

namespace {

bool isNameChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')
           || ch == '_';
}

std::size_t nameEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && isNameChar(text[at]))
        ++at;
    return at;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // OR-ing 0x20 maps ASCII capitals onto lower case. That is exact here, because the other
        // side is only ever the letters of "RecordCount".
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    }
    return true;
}

} // namespace

bool TagText::hasTags() const
{
    for (const TagPiece &piece : pieces) {
        if (piece.isTag)
            return true;
    }
    return false;
}

bool TagText::isSingleTag() const
{
    return pieces.size() == 1 && pieces.front().isTag;
}

TagText parseTagText(std::string_view text)
{
    TagText parsed;
    std::size_t literalStart = 0;
    std::size_t at = text.find("<#");
    while (at != std::string_view::npos) {
        const std::size_t tableStart = at + 2;
        const std::size_t tableEnd = nameEnd(text, tableStart);
        const std::size_t fieldEnd =
            tableEnd < text.size() && text[tableEnd] == '.' ? nameEnd(text, tableEnd + 1)
                                                            : tableEnd;
        // Example: "<#Orders.Total>" is well formed, while "<#Orders>", "<#.Total>", "<#Orders.>"
        // and "<#Orders.Total" without '>' are not.
        const bool wellFormed = tableEnd > tableStart && fieldEnd > tableEnd + 1
                                && fieldEnd < text.size() && text[fieldEnd] == '>';
        if (!wellFormed) {
            if (parsed.malformedTag.empty()) {
                const std::size_t close = text.find('>', at);
                // The bad tag is reported up to its first '>', or to the end of the text when
                // there is none.
                parsed.malformedTag = std::string(
                    text.substr(at, close == std::string_view::npos ? close : close + 1 - at));
            }
            // literalStart does not move, so a bad tag stays part of the surrounding literal
            // piece.
            at = text.find("<#", at + 2);
            continue;
        }
        if (at > literalStart)
            parsed.pieces.push_back(
                TagPiece{false, std::string(text.substr(literalStart, at - literalStart)), {}, {}});
        parsed.pieces.push_back(
            TagPiece{true, std::string(text.substr(at, fieldEnd + 1 - at)),
                     std::string(text.substr(tableStart, tableEnd - tableStart)),
                     std::string(text.substr(tableEnd + 1, fieldEnd - tableEnd - 1))});
        literalStart = fieldEnd + 1;
        at = text.find("<#", literalStart);
    }
    // Text after the last tag, or the whole text when there is no tag, becomes a final literal
    // piece; an empty text gives no pieces.
    if (literalStart < text.size())
        parsed.pieces.push_back(TagPiece{false, std::string(text.substr(literalStart)), {}, {}});
    return parsed;
}

bool isRecordCountField(std::string_view field)
{
    return equalsIgnoringCase(field, "RecordCount");
}

} // namespace vesk::report
