/*
 * Decodes little-endian fields inside one record and walks the 4-byte record headers of a workbook
 * stream. next reads an id and a 16-bit size and checks both the header and the data against the
 * stream's end. It returns a record that points into the stream, so the record stays usable only
 * while the stream vector lives unchanged.
 */
#include "platform/workbook/BiffRecordReader.h"

#include "platform/Error.h"

#include <cstring>

namespace vesk::workbook {

void BiffRecord::require(std::size_t bytes) const
{
    if (bytes > size)
        throw Error(QStringLiteral("record 0x") + QString::number(id, 16).rightJustified(4, QLatin1Char('0'))
                    + QStringLiteral(" is shorter than its content"));
}

std::uint8_t BiffRecord::u8(std::size_t offset) const
{
    require(offset + 1);
    return data[offset];
}

std::uint16_t BiffRecord::u16(std::size_t offset) const
{
    require(offset + 2);
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

std::uint32_t BiffRecord::u32(std::size_t offset) const
{
    require(offset + 4);
    return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8)
           | (static_cast<std::uint32_t>(data[offset + 2]) << 16)
           | (static_cast<std::uint32_t>(data[offset + 3]) << 24);
}

double BiffRecord::f64(std::size_t offset) const
{
    require(offset + 8);
    std::uint64_t bits = 0;
    // Builds the 64-bit pattern from the last byte down, so byte 0 ends lowest; memcpy then
    // reinterprets the bits as a double.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | data[offset + static_cast<std::size_t>(i)];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

BiffRecordReader::BiffRecordReader(const std::vector<std::uint8_t> &stream, std::size_t offset)
    : m_stream(stream)
    , m_offset(offset)
{
}

BiffRecord BiffRecordReader::next()
{
    // The first test keeps the unsigned subtraction from wrapping when the offset already lies
    // past the end.
    if (m_offset > m_stream.size() || m_stream.size() - m_offset < 4)
        throw Error(QStringLiteral("the workbook stream is cut short"));
    BiffRecord record;
    record.id = static_cast<std::uint16_t>(m_stream[m_offset] | (m_stream[m_offset + 1] << 8));
    record.size = static_cast<std::size_t>(m_stream[m_offset + 2] | (m_stream[m_offset + 3] << 8));
    m_offset += 4;
    if (m_stream.size() - m_offset < record.size)
        throw Error(QStringLiteral("the workbook stream is cut short"));
    record.data = m_stream.data() + m_offset;
    m_offset += record.size;
    return record;
}

std::uint16_t BiffRecordReader::peekId() const
{
    if (m_offset >= m_stream.size() || m_stream.size() - m_offset < 4)
        return 0;
    return static_cast<std::uint16_t>(m_stream[m_offset] | (m_stream[m_offset + 1] << 8));
}

} // namespace vesk::workbook
