/*
 * Turns one sheet's substream of a BIFF8 workbook stream into a Sheet. read walks from the sheet's
 * BOF to its matching EOF and, for a worksheet or macro sheet, passes each top-level record to
 * readRecord. readRecord dispatches by record id to builders that make a Cell and place it through
 * addCellAt. Texts and error texts are appended to the workbook's strings, while shared-string
 * cells only point at existing entries. One reader serves every sheet in turn: m_rowIndexes maps a
 * 0-based row to its position in the current sheet's rows and is reset after each sheet. A FORMULA
 * with a text result leaves a pending cell that the next STRING record fills.
 */
#include "platform/workbook/XlsSheetReader.h"

#include "platform/Error.h"
#include "platform/workbook/BiffContinuedReader.h"
#include "platform/workbook/SheetLimits.h"
#include "platform/workbook/SheetTidying.h"

#include <cmath>
#include <cstring>

namespace vesk::workbook {

namespace {

constexpr int kMaxRows = maxRows(FileFormat::Xls);
constexpr int kMaxColumns = maxColumns(FileFormat::Xls);
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kMacroSheet = 0x0040;

// An RK number: 30 bits of either a signed integer or the top of a double, optionally
// divided by 100.
double rkValue(std::uint32_t rk)
{
    // With bit 1 set, the upper 30 bits are a signed integer, and the arithmetic shift keeps the
    // sign. Otherwise they become the top bits of a double whose low 32 bits are zero. Bit 0 then
    // divides by 100: 0x192 (402) gives 100, and 0x193 gives 1.0.
    double value = 0.0;
    if ((rk & 0x02) != 0) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) != 0 ? value / 100.0 : value;
}

QString errorText(std::uint8_t code)
{
    // Any code not listed shows as "#N/A".
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

// Excel writes no infinities or NaNs; a file that holds one is damaged, as in an .xlsx file.
Cell numberCell(double value)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("a cell holds no valid number"));
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    return cell;
}

} // namespace

// m_rowIndexes starts with one slot per row the format allows, all -1 for "no Row yet".
// sharedStringCount is the size of strings after the globals, so texts added by sheets never count
// as shared strings.
XlsSheetReader::XlsSheetReader(const std::vector<std::uint8_t> &stream, WorkbookData &data,
                               std::size_t sharedStringCount, const std::vector<int> &cellFormats)
    : m_stream(stream)
    , m_data(data)
    , m_sharedStringCount(sharedStringCount)
    , m_cellFormats(cellFormats)
    , m_rowIndexes(kMaxRows, -1)
{
}

Sheet XlsSheetReader::read(const QString &name, std::size_t offset, std::size_t &end)
{
    Sheet sheet;
    sheet.name = name;
    // A formula left pending at the end of an earlier sheet must not be filled by this sheet's
    // STRING record.
    m_pendingString = false;
    // The caller has already checked the offset against the globals and earlier sheets; this
    // catches an offset past the stream.
    if (offset >= m_stream.size())
        throw Error(QStringLiteral("sheet \"") + name
                    + QStringLiteral("\" lies outside the workbook stream"));
    BiffRecordReader records(m_stream, offset);
    const BiffRecord bof = records.next();
    if (bof.id != biff::kBof)
        throw Error(QStringLiteral("sheet \"") + name
                    + QStringLiteral("\" does not start where the workbook says"));
    // Other sheet types, such as charts, are still walked to their EOF so that end is right, but
    // none of their records are read.
    const bool hasCells = bof.u16(2) == kWorksheet || bof.u16(2) == kMacroSheet;
    // Charts embedded in a sheet bring their own BOF ... EOF: only the sheet's own level counts.
    int depth = 1;
    while (depth > 0) {
        if (records.atEnd())
            throw Error(QStringLiteral("the workbook stream is cut short"));
        const BiffRecord record = records.next();
        if (record.id == biff::kBof)
            ++depth;
        else if (record.id == biff::kEof)
            --depth;
        else if (depth == 1 && hasCells)
            readRecord(record, records, sheet);
    }
    // Passed back so the next sheet in stream order can be refused if it starts before this one
    // ends.
    end = records.offset();
    // Only the rows this sheet used are cleared: a workbook of many small sheets must not
    // cost a whole sheet's worth of rows each.
    for (const Row &row : sheet.rows)
        m_rowIndexes[static_cast<std::size_t>(row.row - 1)] = -1;
    tidySheet(sheet);
    return sheet;
}

void XlsSheetReader::readRecord(const BiffRecord &record, BiffRecordReader &records, Sheet &sheet)
{
    switch (record.id) {
    case biff::kNumber:
        addCell(sheet, record, numberCell(record.f64(6)));
        break;
    case biff::kRk:
        addCell(sheet, record, numberCell(rkValue(record.u32(6))));
        break;
    case biff::kMulRk:
        readMulRk(record, sheet);
        break;
    case biff::kLabelSst:
        readSharedStringCell(record, sheet);
        break;
    case biff::kLabel: {
        // A LABEL's text may continue into CONTINUE records; the first 6 bytes are the row, column
        // and xf that addCell reads.
        BiffContinuedReader reader(record, records);
        reader.skip(6);
        addCell(sheet, record, textCell(reader.unicodeString()));
        break;
    }
    case biff::kBoolErr:
        readBoolErr(record, sheet);
        break;
    case biff::kFormula:
        readFormula(record, sheet);
        break;
    case biff::kString:
        // A STRING record with no pending formula is ignored, and the flag is cleared first so one
        // formula is filled once.
        if (m_pendingString) {
            m_pendingString = false;
            BiffContinuedReader reader(record, records);
            addCellAt(sheet, m_pendingRow, m_pendingColumn, m_pendingXf,
                      textCell(reader.unicodeString()));
        }
        break;
    case biff::kRow:
        readRow(record, sheet);
        break;
    case biff::kColInfo:
        readColumnInfo(record, sheet);
        break;
    case biff::kDefColWidth:
        sheet.defaultColumnWidth = columnWidthFromBase(record.u16(0));
        break;
    case biff::kDefaultRowHeight:
        // The height is stored in twentieths of a point: 300 gives 15.0.
        sheet.defaultRowHeight = record.u16(2) / 20.0;
        break;
    default:
        break; // BLANK and MULBLANK carry only a format: an empty cell shows empty
    }
}

// When the u16 at 12 is not 0xFFFF, the 8 bytes at 6 are the numeric result. Otherwise the byte at
// 6 tells the kind of result.
void XlsSheetReader::readFormula(const BiffRecord &record, Sheet &sheet)
{
    constexpr std::uint16_t kNotANumber = 0xFFFF;
    if (record.u16(12) != kNotANumber) {
        addCell(sheet, record, numberCell(record.f64(6)));
        return;
    }
    Cell cell;
    switch (record.u8(6)) {
    case 0: // the text follows in a STRING record
        // No cell is added now: the row, column and xf wait for the STRING record that carries the
        // text.
        m_pendingString = true;
        m_pendingRow = record.u16(0);
        m_pendingColumn = record.u16(2);
        m_pendingXf = record.u16(4);
        return;
    case 1:
        cell.kind = CellKind::Boolean;
        cell.number = record.u8(8) != 0 ? 1.0 : 0.0;
        break;
    case 2:
        cell.kind = CellKind::Error;
        cell.text = errorIndex(record.u8(8));
        break;
    case 3:
        // Kind 3 becomes a text cell with an empty text, which is still stored as its own string.
        cell = textCell(QString());
        break;
    // Unknown result kinds add no cell.
    default:
        return;
    }
    addCell(sheet, record, cell);
}

void XlsSheetReader::readSharedStringCell(const BiffRecord &record, Sheet &sheet)
{
    const std::uint32_t index = record.u32(6);
    // The check is against the count taken at construction, so a bad index is refused rather than
    // read past the table.
    if (index >= m_sharedStringCount)
        throw Error(QStringLiteral("a cell names a shared string that does not exist"));
    Cell cell;
    cell.kind = CellKind::Text;
    cell.text = static_cast<int>(index);
    addCell(sheet, record, cell);
}

void XlsSheetReader::readBoolErr(const BiffRecord &record, Sheet &sheet)
{
    Cell cell;
    // A non-zero byte at 7 marks an error, whose code is the byte at 6; otherwise the byte at 6 is
    // the truth value.
    if (record.u8(7) != 0) {
        cell.kind = CellKind::Error;
        cell.text = errorIndex(record.u8(6));
    } else {
        cell.kind = CellKind::Boolean;
        cell.number = record.u8(6) != 0 ? 1.0 : 0.0;
    }
    addCell(sheet, record, cell);
}

void XlsSheetReader::readMulRk(const BiffRecord &record, Sheet &sheet)
{
    const int row = record.u16(0);
    const int first = record.u16(2);
    // The 6 bytes are the row, the first column and a trailing field; each entry is an xf and an
    // RK value taking 6 bytes. For example, a record of 18 bytes gives 2 cells, read at 4 and 10,
    // in columns first and first + 1.
    record.require(6);
    const std::size_t count = (record.size - 6) / 6;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + 6 * i;
        addCellAt(sheet, row, first + static_cast<int>(i), record.u16(at),
                  numberCell(rkValue(record.u32(at + 2))));
    }
}

void XlsSheetReader::readRow(const BiffRecord &record, Sheet &sheet)
{
    constexpr std::uint16_t kDefaultHeight = 0x8000;
    const std::uint16_t height = record.u16(6);
    // With the top bit set the row keeps the default height; otherwise the low 15 bits over 20
    // give points, e.g. 0x012C gives 15.0.
    if ((height & kDefaultHeight) == 0)
        rowOf(sheet, record.u16(0)).height = (height & 0x7FFF) / 20.0;
}

void XlsSheetReader::readColumnInfo(const BiffRecord &record, Sheet &sheet) const
{
    ColumnWidth range;
    // Columns are stored 0-based, so both ends get 1, and last is clamped to the format's column
    // count. Widths are in 1/256 characters, so 2560 gives 10.0. A range left empty by the clamp
    // is dropped.
    range.first = record.u16(0) + 1;
    range.last = std::min<int>(record.u16(2) + 1, kMaxColumns);
    range.width = record.u16(4) / 256.0;
    if (range.first <= range.last)
        sheet.columnWidths.push_back(range);
}

void XlsSheetReader::addCell(Sheet &sheet, const BiffRecord &record, Cell cell)
{
    addCellAt(sheet, record.u16(0), record.u16(2), record.u16(4), cell);
}

void XlsSheetReader::addCellAt(Sheet &sheet, int row, int column, int xf, Cell cell)
{
    // column is still 0-based here, so kMaxColumns itself is already outside the sheet.
    if (column >= kMaxColumns)
        throw Error(QStringLiteral("sheet \"") + sheet.name
                    + QStringLiteral("\" has a cell outside the sheet"));
    cell.column = column + 1;
    cell.format = formatOf(xf);
    // Cells are appended in record order; rowOf creates the row on first use.
    rowOf(sheet, row).cells.push_back(cell);
}

Row &XlsSheetReader::rowOf(Sheet &sheet, int row)
{
    // A slot of -1 means the row has no Row yet. A new one is appended, so rows are stored in the
    // order they are first met.
    int &index = m_rowIndexes[static_cast<std::size_t>(row)];
    if (index < 0) {
        index = static_cast<int>(sheet.rows.size());
        Row added;
        added.row = row + 1;
        sheet.rows.push_back(std::move(added));
    }
    return sheet.rows[static_cast<std::size_t>(index)];
}

int XlsSheetReader::formatOf(int xf) const
{
    // An xf beyond the XF records falls back to format 0, "General".
    return xf < static_cast<int>(m_cellFormats.size()) ? m_cellFormats[static_cast<std::size_t>(xf)] : 0;
}

Cell XlsSheetReader::textCell(const QString &text)
{
    Cell cell;
    cell.kind = CellKind::Text;
    cell.text = textIndex(text);
    return cell;
}

// Each text gets its own new entry, even if an equal text is already stored; the result is that
// entry's index.
int XlsSheetReader::textIndex(const QString &text)
{
    m_data.strings.push_back(text);
    return static_cast<int>(m_data.strings.size()) - 1;
}

int XlsSheetReader::errorIndex(std::uint8_t code)
{
    // Error texts are kept per code, so every cell with the same error shares one string.
    const auto found = m_errorIndexes.constFind(code);
    if (found != m_errorIndexes.constEnd())
        return *found;
    const int index = textIndex(errorText(code));
    m_errorIndexes.insert(code, index);
    return index;
}

} // namespace vesk::workbook
