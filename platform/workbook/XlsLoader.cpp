#include "platform/Error.h"
#include "platform/workbook/CompoundFile.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XlsGlobalsReader.h"
#include "platform/workbook/XlsSheetReader.h"

#include <algorithm>
#include <numeric>

namespace vesk::workbook {

namespace {

// Reads the sheets in the order of their places in the stream and refuses substreams that
// overlap: a valid file never has them, and refusing them keeps the work linear in the
// size of the file whatever the sheet list claims.
void readSheets(const std::vector<std::uint8_t> &stream, const XlsGlobals &globals,
                WorkbookData &data)
{
    std::vector<std::size_t> order(globals.sheets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return globals.sheets[a].offset < globals.sheets[b].offset;
    });
    data.sheets.resize(globals.sheets.size());
    XlsSheetReader reader(stream, data, data.strings.size(), globals.cellFormats);
    std::size_t previousEnd = globals.end;
    for (const std::size_t index : order) {
        const XlsSheetEntry &entry = globals.sheets[index];
        // An offset into the globals (0 among them) would read them as an empty sheet.
        if (entry.offset < globals.end)
            throw Error(QStringLiteral("sheet \"") + entry.name
                        + QStringLiteral("\" does not start where the workbook says"));
        if (entry.offset < previousEnd)
            throw Error(QStringLiteral("sheet \"") + entry.name
                        + QStringLiteral("\" overlaps another sheet in the file"));
        data.sheets[index] = reader.read(entry.name, entry.offset, previousEnd);
    }
}

} // namespace

WorkbookData loadXls(const QString &path)
{
    try {
        const std::vector<std::uint8_t> stream = readWorkbookStream(path);
        WorkbookData data;
        data.format = FileFormat::Xls;
        const XlsGlobals globals = readXlsGlobals(stream, data);
        readSheets(stream, globals, data);
        data.activeSheet = globals.activeTab < static_cast<int>(data.sheets.size()) ? globals.activeTab : 0;
        return data;
    } catch (const Error &error) {
        throw Error(path + QStringLiteral(": ") + error.message());
    }
}

} // namespace vesk::workbook
