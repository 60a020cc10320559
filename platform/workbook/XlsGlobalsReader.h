#pragma once

#include "platform/workbook/WorkbookData.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

struct XlsSheetEntry
{
    QString name;
    std::uint32_t offset = 0; // of the sheet's BOF record in the workbook stream
};

// What the globals part of a BIFF8 workbook stream says about the whole workbook.
struct XlsGlobals
{
    std::vector<XlsSheetEntry> sheets;
    int activeTab = 0;
    std::vector<int> cellFormats; // per XF record: index into WorkbookData::formats
    std::size_t end = 0;          // where the globals part ends and the sheets may begin
};

// Reads the globals part from the start of the stream: the sheet list, the active tab, the
// date system, the shared strings (into data.strings) and the number formats (into
// data.formats). Throws vesk::Error with the cause alone.
XlsGlobals readXlsGlobals(const std::vector<std::uint8_t> &stream, WorkbookData &data);

} // namespace vesk::workbook
