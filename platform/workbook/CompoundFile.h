#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vesk::workbook {

// The workbook stream of an .xls file: the "Workbook" stream of its compound-file container.
// Throws vesk::Error with the cause alone (the caller names the file): not a compound file,
// an older Excel format, an encrypted workbook, a damaged container.
std::vector<std::uint8_t> readWorkbookStream(const QString &path);

} // namespace vesk::workbook
