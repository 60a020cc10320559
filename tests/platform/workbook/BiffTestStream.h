#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vesk::workbook::test {

QByteArray le16(int value);
QByteArray le32(std::uint32_t value);
QByteArray le64(double value);
// An XLUnicodeString: 16-bit count, option byte, 8-bit characters.
QByteArray narrowString(const QByteArray &latin1);

// A BIFF8 workbook stream written record by record, for files the fixture libraries cannot
// make (older versions, encryption, damaged records, records they never write).
class BiffTestStream
{
public:
    void record(int id, const QByteArray &data);
    void bof(int type); // BIFF8 BOF of the globals (5) or a worksheet (0x10)
    void eof() { record(0x000A, {}); }
    // A BOUNDSHEET record whose sheet offset is set later with placeSheet.
    void boundSheet(const QByteArray &name);
    // Sets the offset of the n-th BOUNDSHEET record (0-based) to the current end.
    void placeSheet(int n);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    std::vector<int> m_sheetOffsetPositions;
};

// The globals with one sheet "One" (plus the given globals records), then that sheet with
// the given records.
QByteArray oneSheetWorkbook(const std::vector<std::pair<int, QByteArray>> &globalsRecords,
                            const std::vector<std::pair<int, QByteArray>> &sheetRecords);

// Writes a compound file holding the given streams.
void writeCompoundFile(const QString &path, const std::vector<std::pair<const char *, QByteArray>> &streams);

} // namespace vesk::workbook::test
