#include "platform/report/SheetPlanner.h"

#include "platform/report/CellRef.h"
#include "platform/report/RegisteredTable.h"
#include "platform/report/ReportSource.h"
#include "platform/report/TagText.h"
#include "platform/report/TemplateErrors.h"
#include "platform/report/TemplatePackage.h"
#include "platform/report/XmlPart.h"

#include <pugixml.hpp>

#include <charconv>

namespace vesk::report {

namespace {

constexpr int kMaxRows = 1048576;
constexpr const char *kRowsMarker = "vesk-report-rows";

struct ResolvedTag
{
    const RegisteredTable *table = nullptr;
    int field = -1; // -1: the record count
};

struct TemplateCell
{
    pugi::xml_node node;
    std::string letters;
    TagText tags;
    std::vector<ResolvedTag> resolved; // one per piece; empty table for literal pieces
};

struct TemplateRow
{
    pugi::xml_node node;
    int row = 0;
    std::vector<TemplateCell> cells;
    const RegisteredTable *table = nullptr; // set when the row repeats per record
};

std::string inlineText(const pugi::xml_node &node)
{
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (localName(child) == "t")
            text += child.text().get();
        else if (localName(child) == "r")
            text += inlineText(child);
    }
    return text;
}

std::string attributesExcept(const pugi::xml_node &node, std::string_view skipped)
{
    std::string text;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (attribute.name() == skipped)
            continue;
        text += ' ';
        text += attribute.name();
        text += "=\"";
        appendEscaped(text, attribute.value());
        text += '"';
    }
    return text;
}

std::string childrenExcept(const pugi::xml_node &node, std::string_view a, std::string_view b)
{
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && (localName(child) == a || localName(child) == b))
            continue;
        text += printXml(child);
    }
    return text;
}

int parseRowNumber(const char *text, int fallback)
{
    int row = 0;
    const std::string_view view(text);
    const auto result = std::from_chars(view.data(), view.data() + view.size(), row);
    return result.ec == std::errc() && row > 0 ? row : fallback;
}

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
        if (localName(merge) == "mergeCell")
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
            for (int row = firstRow; row <= lastRow; ++row) {
                from->row = row;
                to->row = row;
                const std::string copy = formatCellRef(*from) + ':' + formatCellRef(*to);
                mergeCells.insert_copy_before(merge, merge).attribute("ref").set_value(
                    copy.c_str());
            }
            removeChild(merge);
        } else {
            mapAreaAttribute(merge, "ref", rows, false);
        }
    }
    updateCount(mergeCells);
}

// Everything outside the rows that names cell areas moves with the rows.
void mapSheetAreas(pugi::xml_node worksheet, const RowMap &rows)
{
    std::vector<pugi::xml_node> children;
    for (const pugi::xml_node child : worksheet.children())
        children.push_back(child);
    for (pugi::xml_node child : children) {
        const std::string_view name = localName(child);
        if (name == "dimension") {
            const std::string mapped = rows.mapArea(child.attribute("ref").value());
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
                if (localName(item) == "dataValidation")
                    mapAreaAttribute(item, "sqref", rows, true);
                else if (localName(item) == "hyperlink")
                    mapAreaAttribute(item, "ref", rows, false);
            }
            if (name == "dataValidations")
                updateCount(child);
            else if (!firstChildNamed(child, "hyperlink"))
                removeChild(child);
        }
    }
}

} // namespace

SheetPlanner::SheetPlanner(const QString &templatePath, const SheetPart &sheet,
                           const std::vector<std::string> &sharedStrings,
                           const std::vector<RegisteredTable> &tables)
    : m_templatePath(templatePath)
    , m_sheet(sheet)
    , m_sharedStrings(sharedStrings)
    , m_tables(tables)
{
}

std::optional<SheetPlan> SheetPlanner::plan(const std::string &sheetXml) const
{
    pugi::xml_document document;
    parseTemplatePart(document, sheetXml, m_templatePath, m_sheet.part);
    const pugi::xml_node worksheet = document.document_element();
    pugi::xml_node sheetData = firstChildNamed(worksheet, "sheetData");
    if (!sheetData)
        return std::nullopt;

    // Read the rows, find the tags and the table each repeated row shows.
    std::vector<TemplateRow> rows;
    bool anyTag = false;
    int lastRow = 0;
    for (const pugi::xml_node rowNode : sheetData.children()) {
        if (localName(rowNode) != "row")
            continue;
        TemplateRow row{rowNode, parseRowNumber(rowNode.attribute("r").value(), lastRow + 1),
                        {}, nullptr};
        lastRow = row.row;
        int lastColumn = 0;
        for (const pugi::xml_node cellNode : rowNode.children()) {
            if (localName(cellNode) != "c")
                continue;
            std::optional<CellRef> ref = parseCellRef(cellNode.attribute("r").value());
            const int column = ref ? columnNumber(ref->column) : lastColumn + 1;
            lastColumn = column;
            TemplateCell cell{cellNode, columnLetters(column), {}, {}};
            const std::string_view type = cellNode.attribute("t").value();
            std::string text;
            if (type == "s") {
                std::size_t sharedIndex = 0;
                const std::string_view digits = firstChildNamed(cellNode, "v").text().get();
                const auto result =
                    std::from_chars(digits.data(), digits.data() + digits.size(), sharedIndex);
                if (result.ec == std::errc() && sharedIndex < m_sharedStrings.size())
                    text = m_sharedStrings[sharedIndex];
            } else if (type == "inlineStr") {
                text = inlineText(firstChildNamed(cellNode, "is"));
            }
            cell.tags = parseTagText(text);
            const QString cellName = QString::fromStdString(cell.letters)
                                     + QString::number(row.row);
            if (!cell.tags.malformedTag.empty())
                throw templateBadTag(m_templatePath,
                                     QString::fromStdString(cell.tags.malformedTag), cellName,
                                     m_sheet.name);
            for (const TagPiece &piece : cell.tags.pieces) {
                if (!piece.isTag) {
                    cell.resolved.push_back({});
                    continue;
                }
                anyTag = true;
                const RegisteredTable *table = nullptr;
                for (const RegisteredTable &candidate : m_tables) {
                    if (candidate.hasName(piece.table))
                        table = &candidate;
                }
                if (table == nullptr)
                    throw templateUnknownTable(m_templatePath, QString::fromStdString(piece.table),
                                               cellName, m_sheet.name);
                const int field =
                    isRecordCountField(piece.field) ? -1 : table->fieldIndex(piece.field);
                if (field < 0 && !isRecordCountField(piece.field))
                    throw templateUnknownField(m_templatePath, table->name(),
                                               QString::fromStdString(piece.field), cellName,
                                               m_sheet.name);
                if (field >= 0) {
                    if (row.table != nullptr && row.table != table)
                        throw templateTwoTablesInRow(m_templatePath, row.row, m_sheet.name);
                    row.table = table;
                }
                cell.resolved.push_back(ResolvedTag{table, field});
            }
            row.cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    if (!anyTag)
        return std::nullopt;

    SheetPlan plan;
    plan.prefix = prefixOf(sheetData);
    for (const TemplateRow &row : rows) {
        if (row.table != nullptr)
            plan.rowMap.addRepeatedRow(row.row, row.table->source().recordCount());
    }
    if (!rows.empty() && plan.rowMap.last(rows.back().row) > kMaxRows)
        throw templateTooManyRows(m_templatePath, m_sheet.name);

    for (const TemplateRow &row : rows) {
        RowPlan rowPlan;
        rowPlan.templateRow = row.row;
        rowPlan.attributes = attributesExcept(row.node, "r");
        rowPlan.source = row.table != nullptr ? &row.table->source() : nullptr;
        for (const TemplateCell &cell : row.cells) {
            CellPlan cellPlan;
            cellPlan.open = '<' + plan.prefix + "c r=\"" + cell.letters;
            if (const pugi::xml_attribute style = cell.node.attribute("s")) {
                cellPlan.style = " s=\"";
                appendEscaped(cellPlan.style, style.value());
                cellPlan.style += '"';
            }
            if (!cell.tags.hasTags()) {
                cellPlan.attributes = attributesExcept(cell.node, "r");
                const pugi::xml_node formula = firstChildNamed(cell.node, "f");
                if (formula) {
                    if (row.table != nullptr
                        && std::string_view(formula.attribute("t").value()) == "shared")
                        throw templateSharedFormula(m_templatePath,
                                                    QString::fromStdString(cell.letters)
                                                        + QString::number(row.row),
                                                    m_sheet.name);
                    cellPlan.hasFormula = true;
                    cellPlan.formula = formula.text().get();
                    cellPlan.formulaAttributes = attributesExcept(formula, "ref");
                    cellPlan.formulaRef = formula.attribute("ref").value();
                    // Cached results would be stale once references move; the spreadsheet
                    // recalculates on opening.
                    cellPlan.content = childrenExcept(cell.node, "f", "v");
                } else {
                    cellPlan.content = childrenExcept(cell.node, {}, {});
                }
            } else if (cell.tags.isSingleTag()) {
                const ResolvedTag &tag = cell.resolved.front();
                cellPlan.source = &tag.table->source();
                cellPlan.field = tag.field;
                if (tag.field < 0) {
                    cellPlan.kind = CellPlan::Kind::Count;
                } else {
                    cellPlan.kind = CellPlan::Kind::Value;
                    cellPlan.numeric = cellPlan.source->isNumeric(tag.field);
                }
            } else {
                cellPlan.kind = CellPlan::Kind::Text;
                for (std::size_t i = 0; i < cell.tags.pieces.size(); ++i) {
                    const ResolvedTag &tag = cell.resolved[i];
                    cellPlan.pieces.push_back(TextPlanPiece{
                        tag.table == nullptr ? cell.tags.pieces[i].text : std::string(),
                        tag.table == nullptr ? nullptr : &tag.table->source(), tag.field});
                }
            }
            rowPlan.cells.push_back(std::move(cellPlan));
        }
        plan.rows.push_back(std::move(rowPlan));
    }

    mapSheetAreas(worksheet, plan.rowMap);
    while (sheetData.first_child())
        sheetData.remove_child(sheetData.first_child());
    sheetData.append_child(pugi::node_comment).set_value(kRowsMarker);
    const std::string whole = printXml(document);
    const std::string marker = std::string("<!--") + kRowsMarker + "-->";
    const std::size_t at = whole.find(marker);
    plan.head = whole.substr(0, at);
    plan.tail = whole.substr(at + marker.size());
    return plan;
}

} // namespace vesk::report
