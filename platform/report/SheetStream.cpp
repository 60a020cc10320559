/*
 * Writes a SheetPlan as worksheet XML through repeated calls to fill: the head, then each planned
 * row, then the tail. A row that does not repeat is written in one call. A record row is written
 * one record after another until a call has added about kPieceSize bytes, and the next call
 * resumes at m_record. writeRow, writeCell and the value writers build row and cell elements from
 * the plan's prepared strings and the prefixed element texts made in the constructor. They read
 * values from each cell's ReportSource by record index.
 */
#include "platform/report/SheetStream.h"

#include "platform/report/CellRef.h"
#include "platform/report/ReportSource.h"
#include "platform/report/XmlPart.h"

#include <cmath>

namespace vesk::report {

namespace {

// Record rows are written in pieces of about this size.
constexpr std::size_t kPieceSize = 16 * 1024;

} // namespace

// Every element text is built here once with the sheet's prefix, so writing a cell only appends
// prepared strings.
SheetStream::SheetStream(SheetPlan plan)
    : m_plan(std::move(plan))
{
    const std::string &p = m_plan.prefix;
    m_rowOpen = '<' + p + "row r=\"";
    m_rowClose = "</" + p + "row>";
    m_numberClose = "</" + p + "v></" + p + "c>";
    // Excel cannot store an infinite or undefined number; such a value shows as an error.
    m_errorValue = " t=\"e\"><" + p + "v>#NUM!</" + p + "v></" + p + "c>";
    // xml:space="preserve" keeps leading and trailing spaces of the written text.
    m_textOpen = " t=\"inlineStr\"><" + p + "is><" + p + "t xml:space=\"preserve\">";
    m_textClose = "</" + p + "t></" + p + "is></" + p + "c>";
    m_formulaOpen = '<' + p + 'f';
    m_formulaClose = "</" + p + "f>";
    m_cellClose = "</" + p + "c>";
}

// Each call moves at most one phase or one row forward and returns true; only a call in Done
// returns false, and it appends nothing.
bool SheetStream::fill(std::string &out)
{
    switch (m_phase) {
    case Phase::Head:
        out += m_plan.head;
        m_phase = Phase::Rows;
        return true;
    case Phase::Rows: {
        // Switching to Tail appends nothing; the tail comes with the next call.
        if (m_row >= m_plan.rows.size()) {
            m_phase = Phase::Tail;
            return true;
        }
        const RowPlan &row = m_plan.rows[m_row];
        const int firstRow = m_plan.rowMap.first(row.templateRow);
        if (row.source == nullptr) {
            // A record of -1 marks a row that does not repeat.
            writeRow(out, row, firstRow, -1);
            ++m_row;
            return true;
        }
        // Example: a template row that starts at 10 and ends at 14 gives 5 records, written to
        // rows 10 to 14 as records 0 to 4.
        const int records = m_plan.rowMap.last(row.templateRow) - firstRow + 1;
        // The limit is checked before each record, so a piece can pass it by up to one row's text,
        // and each call writes at least one record while any remain.
        const std::size_t limit = out.size() + kPieceSize;
        while (m_record < records && out.size() < limit) {
            writeRow(out, row, firstRow + m_record, m_record);
            ++m_record;
        }
        // m_record is reset only after the last record, so an unfinished row resumes where this
        // call stopped.
        if (m_record >= records) {
            m_record = 0;
            ++m_row;
        }
        return true;
    }
    case Phase::Tail:
        out += m_plan.tail;
        m_phase = Phase::Done;
        return true;
    case Phase::Done:
        break;
    }
    return false;
}

void SheetStream::writeRow(std::string &out, const RowPlan &row, int outputRow,
                           int record) const
{
    // The row number is formatted once and reused in every cell reference of the row.
    std::string rowNumber;
    appendNumber(rowNumber, outputRow);
    out += m_rowOpen;
    out += rowNumber;
    out += '"';
    out += row.attributes;
    out += '>';
    for (const CellPlan &cell : row.cells)
        writeCell(out, cell, row, rowNumber, record);
    out += m_rowClose;
}

void SheetStream::writeCell(std::string &out, const CellPlan &cell, const RowPlan &row,
                            std::string_view rowNumber, int record) const
{
    out += cell.open;
    out += rowNumber;
    switch (cell.kind) {
    case CellPlan::Kind::Copy:
        // Only Copy closes the reference's quote here; the other kinds continue with afterRef or
        // numberOpen, which start with that quote.
        out += '"';
        writeCopy(out, cell, row, record);
        return;
    case CellPlan::Kind::Value:
        writeValue(out, cell, record);
        return;
    case CellPlan::Kind::Count:
        out += cell.numberOpen;
        appendNumber(out, cell.source->recordCount());
        out += m_numberClose;
        return;
    case CellPlan::Kind::Text: {
        std::string text;
        for (const TextPlanPiece &piece : cell.pieces) {
            // In a row that does not repeat (record -1), field tags add nothing, and null values
            // add nothing in any row; literal text and record counts are always kept.
            if (piece.source == nullptr)
                text += piece.literal;
            else if (piece.field < 0)
                appendNumber(text, piece.source->recordCount());
            else if (record < 0 || piece.source->isNull(record, piece.field))
                continue;
            else if (piece.source->isNumeric(piece.field))
                appendNumber(text, piece.source->number(record, piece.field));
            else
                text += piece.source->text(record, piece.field).toStdString();
        }
        out += cell.afterRef;
        writeText(out, text);
        return;
    }
    }
}

void SheetStream::writeValue(std::string &out, const CellPlan &cell, int record) const
{
    // A null value leaves the cell empty but keeps its style.
    if (cell.source->isNull(record, cell.field)) {
        out += cell.afterRef;
        out += "/>";
    } else if (cell.numeric) {
        const double value = cell.source->number(record, cell.field);
        if (!std::isfinite(value)) {
            out += cell.afterRef;
            out += m_errorValue;
            return;
        }
        out += cell.numberOpen;
        appendNumber(out, value);
        out += m_numberClose;
    } else {
        out += cell.afterRef;
        writeText(out, cell.source->text(record, cell.field).toStdString());
    }
}

void SheetStream::writeText(std::string &out, const std::string &text) const
{
    // An empty text gives an empty cell rather than an empty inline string.
    if (text.empty()) {
        out += "/>";
        return;
    }
    out += m_textOpen;
    appendEscaped(out, text);
    out += m_textClose;
}

// Writes the rest of a Copy cell after its reference: the attributes, then the formula text and
// its ref moved by shiftFormula for this template row and record, then the other children. A cell
// with neither a formula nor children closes itself.
void SheetStream::writeCopy(std::string &out, const CellPlan &cell, const RowPlan &row,
                            int record) const
{
    out += cell.attributes;
    if (cell.hasFormula) {
        out += '>';
        out += m_formulaOpen;
        out += cell.formulaAttributes;
        if (!cell.formulaRef.empty()) {
            out += " ref=\"";
            appendEscaped(out, m_plan.rowMap.shiftFormula(cell.formulaRef, row.templateRow, record));
            out += '"';
        }
        if (cell.formula.empty()) {
            out += "/>";
        } else {
            out += '>';
            appendEscaped(out, m_plan.rowMap.shiftFormula(cell.formula, row.templateRow, record));
            out += m_formulaClose;
        }
        out += cell.content;
        out += m_cellClose;
    } else if (cell.content.empty()) {
        out += "/>";
    } else {
        out += '>';
        out += cell.content;
        out += m_cellClose;
    }
}

} // namespace vesk::report
