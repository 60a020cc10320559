/*
 * Turns one template worksheet into a SheetPlan. It parses the sheet XML, reads each row and cell,
 * resolves every <#Table.Field> tag against the registered tables, and throws the matching
 * template error for anything that cannot be written. readRows and readCell gather the cells and
 * mark a row as a record row when it holds a field tag. planRowMap then checks row order and room
 * and registers each record row with the RowMap, and planCell prepares each cell's kind and text.
 * Last, the sheet's areas are moved with the rows and the XML is cut around sheetData, so the rows
 * must be read before sheetData is emptied.
 */
#include "platform/report/SheetPlanner.h"

#include "platform/report/CellRef.h"
#include "platform/report/RegisteredTable.h"
#include "platform/report/SheetAreas.h"
#include "platform/report/ReportSource.h"
#include "platform/report/TagText.h"
#include "platform/report/TemplateErrors.h"
#include "platform/report/TemplatePackage.h"
#include "platform/report/XmlPart.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace vesk::report {

namespace {

// A comment with this text is the only content of sheetData when the document is printed, and
// splitAroundRows cuts the printed text at it.
constexpr const char *kRowsMarker = "vesk-report-rows";

// A tag bound to its table, where field is an index into that table's fields.
struct ResolvedTag
{
    const RegisteredTable *table = nullptr;
    int field = -1; // -1: the record count
};

// A template cell with its column letters, its parsed text and one resolution per piece, so
// resolved[i] belongs to tags.pieces[i].
struct TemplateCell
{
    pugi::xml_node node;
    std::string letters;
    TagText tags;
    std::vector<ResolvedTag> resolved; // one per piece; empty table for literal pieces
};

// row is the number as written or, when the reference is left out, one past the previous row.
struct TemplateRow
{
    pugi::xml_node node;
    int row = 0;
    std::vector<TemplateCell> cells;
    const RegisteredTable *table = nullptr; // set when the row repeats per record
};

// Writes each attribute of node except the one named skipped as ' name="value"' with the value
// escaped, so the result can follow an element name directly. Example: <c r="B3" s="2"/> with
// skipped "r" gives ' s="2"'.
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

// Prints the children of node, leaving out elements whose local name is a or b; planCopy passes
// two empty names to keep every child.
std::string childrenExcept(const pugi::xml_node &node, std::string_view a, std::string_view b)
{
    std::string text;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element
            && (ooxml::localName(child) == a || ooxml::localName(child) == b))
            continue;
        text += printXml(child);
    }
    return text;
}

// A row number as written; 0 when the text is no number. Numbers too large for an int come
// back as INT_MAX, which no worksheet row reaches either.
int parseRowNumber(std::string_view text)
{
    int row = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), row);
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<int>::max();
    // A minus sign, zero or text without leading digits gives 0. from_chars stops at the first
    // non-digit, so "12a" gives 12.
    return result.ec == std::errc() && row > 0 ? row : 0;
}

// Gives the text a shared-string cell (t="s", its <v> holding an index into sharedStrings) or an
// inline-string cell shows. Any other cell type, an unparsable index or an index past the table
// gives an empty text, so such cells hold no tags. Example: <v>4</v> with five shared strings
// returns sharedStrings[4].
std::string cellText(const pugi::xml_node &cell, const std::vector<std::string> &sharedStrings)
{
    const std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr")
        return stringItemText(ooxml::childNamed(cell, "is"));
    if (type != "s")
        return {};
    std::size_t index = 0;
    const std::string_view digits = ooxml::childNamed(cell, "v").text().get();
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return result.ec == std::errc() && index < sharedStrings.size() ? sharedStrings[index]
                                                                     : std::string();
}

// Finds the tags of a cell and the tables and fields they name; a field tag makes its row
// a record row of that table.
TemplateCell readCell(const pugi::xml_node &node, int column, TemplateRow &row,
                      const SheetPlanner::Context &context)
{
    // The letters come from the column number found by readRows, and together with the row number
    // they form the cell name used in every error below.
    TemplateCell cell{node, columnLetters(column), parseTagText(cellText(node, context.sharedStrings)),
                      {}};
    const QString cellName = QString::fromStdString(cell.letters) + QString::number(row.row);
    if (!cell.tags.malformedTag.empty())
        throw templateBadTag(context.templatePath, QString::fromStdString(cell.tags.malformedTag),
                             cellName, context.sheet.name);
    // Every piece gets one entry in resolved, and literal pieces get an empty one, so planCell can
    // index both vectors alike.
    for (const TagPiece &piece : cell.tags.pieces) {
        if (!piece.isTag) {
            cell.resolved.push_back({});
            continue;
        }
        const RegisteredTable *table = nullptr;
        // The scan does not stop at a match, so when several tables answer to the name, the last
        // one in context.tables is taken.
        for (const RegisteredTable &candidate : context.tables) {
            if (candidate.hasName(piece.table))
                table = &candidate;
        }
        if (table == nullptr)
            throw templateUnknownTable(context.templatePath, QString::fromStdString(piece.table),
                                       cellName, context.sheet.name);
        // RecordCount, in any letter case, resolves to field -1 and does not make the row repeat;
        // any other name must be a field of the table.
        const bool isCount = isRecordCountField(piece.field);
        const int field = isCount ? -1 : table->fieldIndex(piece.field);
        if (field < 0 && !isCount)
            throw templateUnknownField(context.templatePath, table->name(),
                                       QString::fromStdString(piece.field), cellName,
                                       context.sheet.name);
        // The first field tag fixes the row's table, and a field of another table in the same row
        // is an error; record counts of any table may stand in any row.
        if (field >= 0) {
            if (row.table != nullptr && row.table != table)
                throw templateTwoTablesInRow(context.templatePath, row.row, context.sheet.name);
            row.table = table;
        }
        cell.resolved.push_back(ResolvedTag{table, field});
    }
    return cell;
}

std::vector<TemplateRow> readRows(const pugi::xml_node &sheetData,
                                  const SheetPlanner::Context &context)
{
    std::vector<TemplateRow> rows;
    int lastRow = 0;
    for (const pugi::xml_node rowNode : sheetData.children()) {
        if (ooxml::localName(rowNode) != "row")
            continue;
        // Rows and cells may leave out their reference: they then follow the previous one.
        const int written = parseRowNumber(rowNode.attribute("r").value());
        // Example: rows written as 3, then one without a reference, then 7 read as 3, 4 and 7.
        TemplateRow row{rowNode, written > 0 ? written : lastRow + 1, {}, nullptr};
        // The cap keeps lastRow + 1 from overflowing when a row numbered INT_MAX is followed by
        // one without a reference; planRowMap rejects such rows anyway.
        lastRow = std::min(row.row, kMaxSheetRows);
        int lastColumn = 0;
        for (const pugi::xml_node cellNode : rowNode.children()) {
            if (ooxml::localName(cellNode) != "c")
                continue;
            const std::optional<CellRef> ref = parseCellRef(cellNode.attribute("r").value());
            // A cell without a reference, or whose reference does not parse, takes the column
            // after the previous cell.
            lastColumn = ref ? columnNumber(ref->column) : lastColumn + 1;
            row.cells.push_back(readCell(cellNode, lastColumn, row, context));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A record-count tag counts as much as a field tag: either one makes the sheet need a plan.
bool hasTags(const std::vector<TemplateRow> &rows)
{
    for (const TemplateRow &row : rows) {
        for (const TemplateCell &cell : row.cells) {
            if (cell.tags.hasTags())
                return true;
        }
    }
    return false;
}

// Fills the Copy fields: the cell's attributes without its reference and, for a formula, its text,
// its attributes and its ref kept apart, so SheetStream can move the references for each output
// row.
void planCopy(CellPlan &plan, const TemplateCell &cell, const TemplateRow &row,
              const SheetPlanner::Context &context)
{
    plan.attributes = attributesExcept(cell.node, "r");
    const pugi::xml_node formula = ooxml::childNamed(cell.node, "f");
    if (!formula) {
        plan.content = childrenExcept(cell.node, {}, {});
        return;
    }
    // A shared formula is refused only in a record row; elsewhere it is copied as written.
    if (row.table != nullptr && std::string_view(formula.attribute("t").value()) == "shared")
        throw templateSharedFormula(context.templatePath,
                                    QString::fromStdString(cell.letters) + QString::number(row.row),
                                    context.sheet.name);
    plan.hasFormula = true;
    plan.formula = formula.text().get();
    plan.formulaAttributes = attributesExcept(formula, "ref");
    plan.formulaRef = formula.attribute("ref").value();
    // Cached results would be stale once references move; the spreadsheet recalculates on
    // opening.
    plan.content = childrenExcept(cell.node, "f", "v");
}

CellPlan planCell(const TemplateCell &cell, const TemplateRow &row, const std::string &prefix,
                  const SheetPlanner::Context &context)
{
    CellPlan plan;
    // open stops before the row number, so the writer appends the output row number and then
    // afterRef or the Copy attributes. Example: prefix "x:" and letters "B" give <x:c r="B.
    plan.open = '<' + prefix + "c r=\"" + cell.letters;
    // Appended rather than assigned: GCC 12 at -O3 takes the assignment of a one-character
    // literal for an overlapping copy (-Wrestrict) and a Release build with warnings as errors
    // stops.
    plan.afterRef.push_back('"');
    // Besides the reference, only the style is kept for tagged cells, since those are rebuilt from
    // afterRef; Copy cells write their full attribute list instead.
    if (const pugi::xml_attribute style = cell.node.attribute("s")) {
        plan.afterRef += " s=\"";
        appendEscaped(plan.afterRef, style.value());
        plan.afterRef += '"';
    }
    // numberOpen ends after the opening <v>, so a number followed by the closing tags completes
    // the cell.
    plan.numberOpen = plan.afterRef + "><" + prefix + "v>";
    if (!cell.tags.hasTags()) {
        planCopy(plan, cell, row, context);
    } else if (cell.tags.isSingleTag()) {
        const ResolvedTag &tag = cell.resolved.front();
        plan.source = &tag.table->source();
        plan.field = tag.field;
        plan.kind = tag.field < 0 ? CellPlan::Kind::Count : CellPlan::Kind::Value;
        // numeric stays false for a count, because the Count kind writes a number without looking
        // at it.
        plan.numeric = tag.field >= 0 && plan.source->isNumeric(tag.field);
    } else {
        plan.kind = CellPlan::Kind::Text;
        for (std::size_t i = 0; i < cell.tags.pieces.size(); ++i) {
            const ResolvedTag &tag = cell.resolved[i];
            plan.pieces.push_back(TextPlanPiece{
                tag.table == nullptr ? cell.tags.pieces[i].text : std::string(),
                tag.table == nullptr ? nullptr : &tag.table->source(), tag.field});
        }
    }
    return plan;
}

// Rows must stand top to bottom, each once, within the worksheet, and every record must
// find a row of its own: anything else would be written as rows out of order, twice or past
// the end of the sheet, which spreadsheet programs refuse.
void planRowMap(const std::vector<TemplateRow> &rows, RowMap &rowMap,
                const SheetPlanner::Context &context)
{
    // previous starts at 0, so any positive first row is accepted.
    int previous = 0;
    for (const TemplateRow &row : rows) {
        if (row.row > kMaxSheetRows)
            throw templateRowBeyondLastRow(context.templatePath, row.row, context.sheet.name);
        if (row.row <= previous)
            throw templateRowsOutOfOrder(context.templatePath, row.row, context.sheet.name);
        previous = row.row;
        if (row.table == nullptr)
            continue;
        // Each record row is given room for recordCount output rows, and a table with no records
        // still goes through addRepeatedRow.
        const int records = row.table->source().recordCount();
        // Both terms are at most a worksheet's rows or a record count: no overflow in 64 bits.
        if (static_cast<std::int64_t>(rowMap.first(row.row)) + records - 1 > kMaxSheetRows)
            throw templateTooManyRows(context.templatePath, context.sheet.name);
        rowMap.addRepeatedRow(row.row, records);
    }
    // Rows below the last record row move down too, so the output position of the last template
    // row is checked as well.
    if (!rows.empty() && rowMap.last(rows.back().row) > kMaxSheetRows)
        throw templateTooManyRows(context.templatePath, context.sheet.name);
}

// Cuts the sheet's XML into the part before its rows and the part after them.
void splitAroundRows(pugi::xml_document &document, pugi::xml_node sheetData, SheetPlan &plan)
{
    // The template rows are dropped before printing and only the marker remains, so neither head
    // nor tail holds row XML.
    while (sheetData.first_child())
        sheetData.remove_child(sheetData.first_child());
    sheetData.append_child(pugi::node_comment).set_value(kRowsMarker);
    const std::string whole = printXml(document);
    const std::string marker = std::string("<!--") + kRowsMarker + "-->";
    const std::size_t at = whole.find(marker);
    // head takes everything before the marker and tail everything after it, including sheetData's
    // end tag.
    plan.head = whole.substr(0, at);
    plan.tail = whole.substr(at + marker.size());
}

} // namespace

SheetPlanner::SheetPlanner(Context context)
    : m_context(context)
{
}

// Gives no plan when the sheet has no sheetData or no tag, and the sheet is then copied unchanged.
// Otherwise every tag and row error is thrown before the plan is returned.
std::optional<SheetPlan> SheetPlanner::plan(const std::string &sheetXml) const
{
    pugi::xml_document document;
    parseTemplatePart(document, sheetXml, m_context.templatePath, m_context.sheet.part);
    const pugi::xml_node worksheet = document.document_element();
    const pugi::xml_node sheetData = ooxml::childNamed(worksheet, "sheetData");
    if (!sheetData)
        return std::nullopt;
    const std::vector<TemplateRow> rows = readRows(sheetData, m_context);
    if (!hasTags(rows))
        return std::nullopt;

    SheetPlan plan;
    plan.prefix = ooxml::prefixOf(sheetData);
    // The row map has to be complete before mapSheetAreas uses it below.
    planRowMap(rows, plan.rowMap, m_context);

    for (const TemplateRow &row : rows) {
        RowPlan rowPlan;
        rowPlan.templateRow = row.row;
        rowPlan.attributes = attributesExcept(row.node, "r");
        rowPlan.source = row.table != nullptr ? &row.table->source() : nullptr;
        for (const TemplateCell &cell : row.cells)
            rowPlan.cells.push_back(planCell(cell, row, plan.prefix, m_context));
        plan.rows.push_back(std::move(rowPlan));
    }
    // Areas are moved in the parsed document before splitAroundRows prints it, so head and tail
    // carry the moved references.
    mapSheetAreas(worksheet, plan.rowMap);
    splitAroundRows(document, sheetData, plan);
    return plan;
}

} // namespace vesk::report
