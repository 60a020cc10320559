#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::workbook {

// The record ids of the BIFF8 workbook stream that the .xls loader reads.
namespace biff {
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kDefColWidth = 0x0055;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kDefaultRowHeight = 0x0225;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kFormat = 0x041E;
} // namespace biff

// One record: its id and its data inside the stream. Reads past its end throw.
struct BiffRecord
{
    std::uint16_t id = 0;
    const std::uint8_t *data = nullptr;
    std::size_t size = 0;

    std::uint8_t u8(std::size_t offset) const;
    std::uint16_t u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;
    double f64(std::size_t offset) const;
    void require(std::size_t bytes) const; // throws when the record is shorter
};

// Walks the records of a workbook stream from a given offset. A record whose header or data
// runs past the stream's end means the file is cut short: an error, never a read outside.
class BiffRecordReader
{
public:
    BiffRecordReader(const std::vector<std::uint8_t> &stream, std::size_t offset);

    bool atEnd() const { return m_offset >= m_stream.size(); }
    std::size_t offset() const { return m_offset; }
    BiffRecord next();
    // The id of the next record without moving on; 0 at the end of the stream.
    std::uint16_t peekId() const;

private:
    const std::vector<std::uint8_t> &m_stream;
    std::size_t m_offset;
};

} // namespace vesk::workbook
