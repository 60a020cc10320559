/*
 * Walks the globals part of a BIFF8 workbook stream, record by record from its BOF to its EOF.
 * Along the way it collects the sheet entries, the first window's active tab, the date mode, the
 * first shared string table and the FORMAT and XF records. FORMAT codes are kept by id and XF
 * records by position, and both are resolved only after EOF. That way an XF record finds its
 * custom code whichever of the two comes first. The returned end offset is where readSheets lets
 * the first sheet begin.
 */
#include "platform/workbook/XlsGlobalsReader.h"

#include "platform/Error.h"
#include "platform/workbook/XlsRefusals.h"
#include "platform/workbook/BiffContinuedReader.h"
#include "platform/workbook/BiffRecordReader.h"
#include "platform/workbook/FormatCatalog.h"
#include "platform/workbook/BuiltinFormats.h"

#include <QHash>

namespace vesk::workbook {

namespace {

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsType = 0x0005;
constexpr std::uint8_t kVisualBasicModule = 0x06;

// Refuses bare pre-BIFF8 BOF ids, and any BOF whose version field is below BIFF8, as an older
// format; a BIFF8 BOF must also be of the globals type.
void checkBof(const BiffRecord &bof)
{
    if (bof.id == 0x0009 || bof.id == 0x0209 || bof.id == 0x0409
        || (bof.id == biff::kBof && bof.u16(0) < kBiff8))
        throw olderExcelFormatError();
    if (bof.id != biff::kBof || bof.u16(2) != kGlobalsType)
        throw Error(QStringLiteral("the workbook stream does not start with its globals"));
}

// The SST record and its CONTINUE records: every unique string, in order.
void readSharedStrings(const BiffRecord &sst, BiffRecordReader &records,
                       std::vector<QString> &strings)
{
    BiffContinuedReader reader(sst, records);
    reader.u32(); // total number of references, not needed
    const std::uint32_t unique = reader.u32();
    // Each string takes at least three bytes: a count that no stream can hold is not
    // trusted for the reservation.
    strings.reserve(strings.size() + std::min<std::size_t>(unique, sst.size / 3));
    for (std::uint32_t i = 0; i < unique; ++i)
        strings.push_back(reader.richExtendedString());
}

// The name's length is the byte at 6, and bit 0 of the byte at 7 says whether each character takes
// two bytes; require checks that the whole name fits before it is read, e.g. 5 wide characters
// need 8 + 10 = 18 bytes.
XlsSheetEntry sheetEntry(const BiffRecord &boundSheet)
{
    XlsSheetEntry entry;
    entry.offset = boundSheet.u32(0);
    const std::size_t count = boundSheet.u8(6);
    const bool wide = (boundSheet.u8(7) & 0x01) != 0;
    boundSheet.require(8 + count * (wide ? 2 : 1));
    for (std::size_t i = 0; i < count; ++i) {
        entry.name += wide ? QChar(static_cast<char16_t>(boundSheet.u16(8 + 2 * i)))
                           : QChar(static_cast<char16_t>(boundSheet.u8(8 + i)));
    }
    return entry;
}

// Reads through the record's CONTINUE records, so a format code split across them comes back
// whole.
QString formatCode(const BiffRecord &format, BiffRecordReader &records)
{
    BiffContinuedReader reader(format, records);
    reader.u16(); // the format id, read by the caller
    return reader.unicodeString();
}

} // namespace

XlsGlobals readXlsGlobals(const std::vector<std::uint8_t> &stream, WorkbookData &data)
{
    BiffRecordReader records(stream, 0);
    checkBof(records.next());

    XlsGlobals globals;
    QHash<int, QString> customCodes;
    std::vector<int> xfFormatIds;
    bool sharedStringsRead = false;
    bool windowRead = false;
    // Reaching the end of the stream before the globals' EOF means the stream is truncated.
    for (;;) {
        if (records.atEnd())
            throw Error(QStringLiteral("the workbook stream is cut short"));
        const BiffRecord record = records.next();
        if (record.id == biff::kEof) {
            // The offset just past EOF, so no sheet may be taken to start inside the globals.
            globals.end = records.offset();
            break;
        }
        switch (record.id) {
        case biff::kFilePass:
            throw encryptedWorkbookError();
        case biff::kBoundSheet:
            // Visual Basic module entries are left out, so they never become sheets and shift no
            // sheet index.
            if (record.u8(5) != kVisualBasicModule)
                globals.sheets.push_back(sheetEntry(record));
            break;
        case biff::kWindow1:
            // Only the first workbook window counts: it is the one the file opens in.
            if (!windowRead)
                globals.activeTab = record.u16(10);
            windowRead = true;
            break;
        case biff::kDateMode:
            data.date1904 = record.u16(0) != 0;
            break;
        case biff::kSst:
            // Only the first SST is read; a later one is skipped and its strings never enter
            // data.strings.
            if (!sharedStringsRead)
                readSharedStrings(record, records, data.strings);
            sharedStringsRead = true;
            break;
        case biff::kFormat:
            // A second FORMAT record with the same id replaces the first one's code.
            customCodes.insert(record.u16(0), formatCode(record, records));
            break;
        case biff::kXf:
            // The XF's position in this vector is the index that cell records use as their xf.
            xfFormatIds.push_back(record.u16(2));
            break;
        default:
            break;
        }
    }
    if (globals.sheets.empty())
        throw Error(QStringLiteral("the workbook has no sheets"));

    // indexOf gives the index into data.formats for each XF's code, so cellFormats lines up one to
    // one with the XF records.
    FormatCatalog catalog(data.formats);
    globals.cellFormats.reserve(xfFormatIds.size());
    for (const int id : xfFormatIds) {
        // A custom FORMAT code takes priority over the built-in code of the same id.
        const auto custom = customCodes.constFind(id);
        globals.cellFormats.push_back(catalog.indexOf(
            custom != customCodes.constEnd() ? *custom : builtinFormatCode(id)));
    }
    return globals;
}

} // namespace vesk::workbook
