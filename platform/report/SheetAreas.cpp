/*
 * Rewrites the area attributes of a worksheet's top-level XML elements through a RowMap: the
 * dimension, merged cells, conditional formats, the auto filter, data validations and hyperlinks.
 * An element whose area is gone is removed. A list element left with no items is removed too;
 * otherwise its count attribute is set again. Nodes are collected into vectors before any change,
 * so removing or inserting siblings never disturbs the walk.
 */
#include "platform/report/SheetAreas.h"

#include "platform/report/CellRef.h"
#include "platform/report/RowMap.h"
#include "platform/report/XmlPart.h"

#include <optional>
#include <string>
#include <vector>

namespace vesk::report {

namespace {

void removeChild(pugi::xml_node node)
{
    node.parent().remove_child(node);
}

// Moves an attribute holding areas with the rows; drops the element when nothing is left.
void mapAreaAttribute(pugi::xml_node node, const char *name, const RowMap &rows, bool list)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return;
    const std::string mapped =
        list ? rows.mapAreaList(attribute.value()) : rows.mapArea(attribute.value());
    if (mapped.empty())
        removeChild(node);
    else
        attribute.set_value(mapped.c_str());
}

void updateCount(pugi::xml_node list)
{
    int count = 0;
    for (const pugi::xml_node child : list.children()) {
        if (child.type() == pugi::node_element)
            ++count;
    }
    if (count == 0)
        removeChild(list);
    else if (pugi::xml_attribute attribute = list.attribute("count"))
        attribute.set_value(count);
}

void mapMergedCells(pugi::xml_node mergeCells, const RowMap &rows)
{
    std::vector<pugi::xml_node> merges;
    for (const pugi::xml_node merge : mergeCells.children()) {
        if (ooxml::localName(merge) == "mergeCell")
            merges.push_back(merge);
    }
    for (pugi::xml_node merge : merges) {
        const std::string_view ref = merge.attribute("ref").value();
        const std::size_t colon = ref.find(':');
        std::optional<CellRef> from = parseCellRef(ref.substr(0, colon));
        std::optional<CellRef> to =
            colon == std::string_view::npos ? std::nullopt : parseCellRef(ref.substr(colon + 1));
        if (from && to && from->row == to->row && rows.isRepeated(from->row)) {
            // A merge within a repeated row is made once on every record's row.
            const int firstRow = rows.first(from->row);
            const int lastRow = rows.last(from->row);
            // One copy is made per record row. With nothing repeated above, "A3:C3" in row 3
            // repeated for 3 records gives A3:C3, A4:C4 and A5:C5. With no records, the loop does
            // not run and the merge simply goes.
            for (int row = firstRow; row <= lastRow; ++row) {
                from->row = row;
                to->row = row;
                const std::string copy = formatCellRef(*from) + ':' + formatCellRef(*to);
                // Each copy goes before the original, so the copies stand in row order where the
                // original stood.
                mergeCells.insert_copy_before(merge, merge).attribute("ref").set_value(
                    copy.c_str());
            }
            removeChild(merge);
        } else {
            // Merges that span rows, or that lie in rows that are not repeated, move or grow like
            // any other area.
            mapAreaAttribute(merge, "ref", rows, false);
        }
    }
    updateCount(mergeCells);
}

} // namespace

void mapSheetAreas(pugi::xml_node worksheet, const RowMap &rows)
{
    std::vector<pugi::xml_node> children;
    for (const pugi::xml_node child : worksheet.children())
        children.push_back(child);
    for (pugi::xml_node child : children) {
        const std::string_view name = ooxml::localName(child);
        if (name == "dimension") {
            const std::string mapped = rows.mapArea(child.attribute("ref").value());
            // The dimension is never removed; when its area is gone, it becomes A1.
            child.attribute("ref").set_value(mapped.empty() ? "A1" : mapped.c_str());
        } else if (name == "mergeCells") {
            mapMergedCells(child, rows);
        } else if (name == "conditionalFormatting") {
            mapAreaAttribute(child, "sqref", rows, true);
        } else if (name == "autoFilter") {
            mapAreaAttribute(child, "ref", rows, false);
        } else if (name == "dataValidations" || name == "hyperlinks") {
            std::vector<pugi::xml_node> items(child.children().begin(), child.children().end());
            for (pugi::xml_node item : items) {
                if (ooxml::localName(item) == "dataValidation")
                    mapAreaAttribute(item, "sqref", rows, true);
                else if (ooxml::localName(item) == "hyperlink")
                    mapAreaAttribute(item, "ref", rows, false);
            }
            // A hyperlinks element has no count attribute and is removed once no hyperlink is left
            // in it.
            if (name == "dataValidations")
                updateCount(child);
            else if (!ooxml::childNamed(child, "hyperlink"))
                removeChild(child);
        }
    }
}

} // namespace vesk::report
