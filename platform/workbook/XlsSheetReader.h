#pragma once

#include "platform/workbook/BiffRecordReader.h"
#include "platform/workbook/WorkbookData.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

// Reads the substream of one sheet of a BIFF8 workbook stream into a Sheet: cell values
// (formulas give their cached results; blank cells carry only a format and are not stored),
// row heights, column widths and the sheet's defaults.
class XlsSheetReader
{
public:
    XlsSheetReader(const std::vector<std::uint8_t> &stream, WorkbookData &data,
                   std::size_t sharedStringCount, const std::vector<int> &cellFormats);

    // Reads the sheet whose BOF record starts at offset; returns the sheet and sets end to the
    // offset just after its EOF record. Throws vesk::Error with the cause alone.
    Sheet read(const QString &name, std::size_t offset, std::size_t &end);

private:
    void readRecord(const BiffRecord &record, BiffRecordReader &records, Sheet &sheet);
    void readSharedStringCell(const BiffRecord &record, Sheet &sheet);
    void readBoolErr(const BiffRecord &record, Sheet &sheet);
    void readFormula(const BiffRecord &record, Sheet &sheet);
    void readMulRk(const BiffRecord &record, Sheet &sheet);
    void readRow(const BiffRecord &record, Sheet &sheet);
    void readColumnInfo(const BiffRecord &record, Sheet &sheet) const;
    void addCell(Sheet &sheet, const BiffRecord &record, Cell cell);
    void addCellAt(Sheet &sheet, int row, int column, int xf, Cell cell);
    Row &rowOf(Sheet &sheet, int row);
    int formatOf(int xf) const;
    Cell textCell(const QString &text); // a text cell whose text joins the workbook's strings
    int textIndex(const QString &text);
    int errorIndex(std::uint8_t code);

    const std::vector<std::uint8_t> &m_stream;
    WorkbookData &m_data;
    std::size_t m_sharedStringCount;
    const std::vector<int> &m_cellFormats;
    std::vector<int> m_rowIndexes; // sheet row (0-based) -> index into the sheet's rows, or -1
    QHash<int, int> m_errorIndexes;
    // A formula whose text result follows in the next STRING record.
    bool m_pendingString = false;
    int m_pendingRow = 0;
    int m_pendingColumn = 0;
    int m_pendingXf = 0;
};

} // namespace vesk::workbook
