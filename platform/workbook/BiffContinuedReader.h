#pragma once

#include "platform/workbook/BiffRecordReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vesk::workbook {

// Reads the data of a record that may go on in CONTINUE records (the shared-string table, a
// formula's text result) as one sequence of bytes. The characters of a text split at a
// record boundary go on after one option byte that says whether they are 8- or 16-bit.
class BiffContinuedReader
{
public:
    BiffContinuedReader(const BiffRecord &first, BiffRecordReader &records);

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void skip(std::size_t bytes);

    // An XLUnicodeString: 16-bit character count, option byte, characters.
    QString unicodeString();
    // An XLUnicodeRichExtendedString of the shared-string table: as above, with rich-text
    // runs and phonetic data, which are skipped.
    QString richExtendedString();

private:
    QString characters(std::size_t count, bool wide);
    // Moves to the next CONTINUE record; throws when there is none.
    void nextSegment();
    std::size_t available() const { return m_segment.size - m_position; }

    BiffRecordReader &m_records;
    BiffRecord m_segment;
    std::size_t m_position = 0;
};

} // namespace vesk::workbook
