/*
 * Reads the bytes of one record and its CONTINUE records as a single stream. m_segment is the
 * record being read and m_position the next byte in it. When the current segment is used up, each
 * reader moves on through nextSegment. The string readers build on u8, u16 and characters, so any
 * field may straddle a record boundary.
 */
#include "platform/workbook/BiffContinuedReader.h"

#include "platform/Error.h"

namespace vesk::workbook {

namespace {

// Bits of a string's option byte: 16-bit characters, phonetic data present, rich-text runs
// present.
constexpr std::uint8_t kHighByte = 0x01;
constexpr std::uint8_t kExtended = 0x04;
constexpr std::uint8_t kRich = 0x08;

} // namespace

BiffContinuedReader::BiffContinuedReader(const BiffRecord &first, BiffRecordReader &records)
    : m_records(records)
    , m_segment(first)
{
}

void BiffContinuedReader::nextSegment()
{
    // Any record other than CONTINUE after a used-up segment means the text is cut off.
    if (m_records.peekId() != biff::kContinue)
        throw Error(QStringLiteral("a text runs past the end of its record"));
    m_segment = m_records.next();
    m_position = 0;
}

std::uint8_t BiffContinuedReader::u8()
{
    // A loop rather than a single step, so an empty CONTINUE record is passed over.
    while (available() == 0)
        nextSegment();
    return m_segment.data[m_position++];
}

std::uint16_t BiffContinuedReader::u16()
{
    const std::uint16_t low = u8();
    // Little-endian and read byte by byte, so the two halves may lie in different records.
    return static_cast<std::uint16_t>(low | (u8() << 8));
}

std::uint32_t BiffContinuedReader::u32()
{
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
}

void BiffContinuedReader::skip(std::size_t bytes)
{
    while (bytes > 0) {
        while (available() == 0)
            nextSegment();
        const std::size_t step = std::min(bytes, available());
        m_position += step;
        bytes -= step;
    }
}

QString BiffContinuedReader::characters(std::size_t count, bool wide)
{
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    while (count > 0) {
        if (available() == 0) {
            nextSegment();
            // A new segment inside a text starts with its own option byte, which may switch the
            // width. E.g. 5 wide characters with 6 bytes left take 3 here, and the other 2 follow
            // in the width the next record states.
            wide = (u8() & kHighByte) != 0;
            continue;
        }
        const std::uint8_t *data = m_segment.data + m_position;
        if (wide) {
            const std::size_t take = std::min(count, available() / 2);
            // With a single byte left, a 16-bit character would be split across records, and that
            // is refused.
            if (take == 0)
                throw Error(QStringLiteral("a text is split inside a character"));
            for (std::size_t i = 0; i < take; ++i)
                text += QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
            m_position += 2 * take;
            count -= take;
        } else {
            const std::size_t take = std::min(count, available());
            text += QLatin1StringView(reinterpret_cast<const char *>(data),
                                      static_cast<qsizetype>(take));
            m_position += take;
            count -= take;
        }
    }
    return text;
}

QString BiffContinuedReader::unicodeString()
{
    const std::uint16_t count = u16();
    const std::uint8_t options = u8();
    return characters(count, (options & kHighByte) != 0);
}

QString BiffContinuedReader::richExtendedString()
{
    const std::uint16_t count = u16();
    const std::uint8_t options = u8();
    const std::uint16_t runs = (options & kRich) != 0 ? u16() : 0;
    const std::uint32_t phonetic = (options & kExtended) != 0 ? u32() : 0;
    QString text = characters(count, (options & kHighByte) != 0);
    // The runs come after the characters, 4 bytes each, and the phonetic block follows them, its
    // size in bytes as read above.
    skip(4 * static_cast<std::size_t>(runs));
    skip(phonetic);
    return text;
}

} // namespace vesk::workbook
