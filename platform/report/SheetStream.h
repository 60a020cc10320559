#pragma once

#include "platform/report/SheetPlan.h"

#include <string>
#include <string_view>

namespace vesk::report {

// Writes the XML of a planned worksheet piece by piece, so that a sheet of millions of cells
// goes straight into the compressor and is never held whole in memory.
class SheetStream
{
public:
    explicit SheetStream(SheetPlan plan);

    // Appends the next piece of the sheet; false once the whole sheet has been written.
    bool fill(std::string &out);

private:
    void writeRow(std::string &out, const RowPlan &row, int outputRow, int record) const;
    void writeCell(std::string &out, const CellPlan &cell, const RowPlan &row,
                   std::string_view rowNumber, int record) const;
    void writeValue(std::string &out, const CellPlan &cell, int record) const;
    void writeText(std::string &out, const std::string &text) const;
    void writeCopy(std::string &out, const CellPlan &cell, const RowPlan &row, int record) const;

    enum class Phase { Head, Rows, Tail, Done };

    SheetPlan m_plan;
    Phase m_phase = Phase::Head;
    std::size_t m_row = 0;
    int m_record = 0;

    // Element texts with the sheet's namespace prefix.
    std::string m_rowOpen;
    std::string m_rowClose;
    std::string m_numberClose;
    std::string m_errorValue;
    std::string m_textOpen;
    std::string m_textClose;
    std::string m_formulaOpen;
    std::string m_formulaClose;
    std::string m_cellClose;
};

} // namespace vesk::report
