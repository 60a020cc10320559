#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk::report {

// A cell text of the template cut into literal text and tags "<#Table.Field>".
struct TagPiece
{
    bool isTag = false;
    std::string text;  // literal text, or the tag as written
    std::string table; // tags only
    std::string field;
};

struct TagText
{
    std::vector<TagPiece> pieces;
    std::string malformedTag; // the first "<#..." that is no tag; empty when all are good

    bool hasTags() const;
    // The whole text is one tag and nothing else.
    bool isSingleTag() const;
};

TagText parseTagText(std::string_view text);

// The field name that stands for the number of records of a table.
bool isRecordCountField(std::string_view field);

} // namespace vesk::report
