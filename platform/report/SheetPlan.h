#pragma once

#include "platform/report/RowMap.h"

#include <string>
#include <vector>

namespace vesk::report {

class ReportSource;

// One piece of a cell whose text mixes literal text and tags.
struct TextPlanPiece
{
    std::string literal;                // used when source is null
    const ReportSource *source = nullptr;
    int field = -1;                     // -1 with a source: the table's record count
};

// How one template cell is written to the output, prepared once so that writing a record
// row only appends strings and numbers.
struct CellPlan
{
    enum class Kind {
        Copy,   // no tags: the template cell, formula references moved with the rows
        Value,  // the whole text is one field tag: a typed value
        Count,  // the whole text is a record-count tag: a number
        Text,   // tags inside other text: a text
    };
    Kind kind = Kind::Copy;
    std::string open;       // "<c r=\"B", the reference's letters included
    std::string afterRef;   // "\" s=\"3\"": the reference's closing quote and the style
    std::string numberOpen; // afterRef followed by "><v>"

    // Copy
    std::string attributes;        // every attribute but the reference, ready to write
    bool hasFormula = false;
    std::string formula;           // unescaped formula text
    std::string formulaAttributes; // attributes of <f> but ref
    std::string formulaRef;        // ref of an array or shared formula, empty when none
    std::string content;           // the children to write as they are (all but <f> and <v>
                                   // when there is a formula)

    // Value and Count
    const ReportSource *source = nullptr;
    int field = -1;
    bool numeric = false;

    // Text
    std::vector<TextPlanPiece> pieces;
};

struct RowPlan
{
    int templateRow = 0;
    std::string attributes;              // every attribute but the row number
    const ReportSource *source = nullptr; // the table whose records repeat this row, if any
    std::vector<CellPlan> cells;
};

// A worksheet of the template ready to be written: the XML before and after the rows, and
// the rows themselves.
struct SheetPlan
{
    std::string head;
    std::string tail;
    std::string prefix; // namespace prefix of the worksheet's elements, usually empty
    RowMap rowMap;
    std::vector<RowPlan> rows;
};

} // namespace vesk::report
