/*
 * Derives package part names: the part that holds a part's relationships, and the part that a
 * relationship target names, with "." and ".." segments resolved against the source part's folder.
 */
#include "platform/ooxml/PartNames.h"

#include <vector>

namespace vesk::ooxml {

namespace {

std::string folderOf(const std::string &part)
{
    const std::size_t slash = part.rfind('/');
    // The folder keeps its trailing slash ("xl/workbook.xml" gives "xl/"), and a name without a
    // slash lies in the root's empty folder.
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

} // namespace

std::string relationshipsPartOf(const std::string &sourcePart)
{
    const std::size_t slash = sourcePart.rfind('/');
    const std::string file = slash == std::string::npos ? sourcePart : sourcePart.substr(slash + 1);
    return folderOf(sourcePart) + "_rels/" + file + ".rels";
}

std::string resolveTarget(const std::string &sourcePart, const std::string &target)
{
    // A leading slash counts from the package root and is dropped, since the part names built here
    // carry no leading slash.
    const std::string joined = !target.empty() && target.front() == '/'
                                   ? target.substr(1)
                                   : folderOf(sourcePart) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The comparison is <= so that the segment after the last slash is taken; a trailing or
    // doubled slash gives an empty segment, which is skipped.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            // A ".." at the root is dropped, so "xl/workbook.xml" with "../../a.xml" gives
            // "a.xml".
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string part;
    for (const std::string &segment : segments)
        part += (part.empty() ? "" : "/") + segment;
    return part;
}

} // namespace vesk::ooxml
