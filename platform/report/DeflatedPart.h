#pragma once

#include <zip.h>

#include <cstdint>
#include <string>

namespace vesk::report {

class SheetStream;

// A worksheet compressed before the archive is written. libzip then knows the entry's sizes
// and checksum when it writes the entry's header; for data of unknown size it would mark
// the entry as possibly larger than 4 GB (zip64), which Excel takes for a damaged file.
// The sheet is compressed while it is generated, so its XML never exists whole.
class DeflatedPart
{
public:
    explicit DeflatedPart(SheetStream &sheet);
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart &) = delete;
    DeflatedPart &operator=(const DeflatedPart &) = delete;

    // A libzip source that hands over the compressed data as it is; this object must
    // outlive the archive's closing.
    zip_source_t *makeSource(zip_t *archive);

private:
    static zip_int64_t callback(void *userData, void *data, zip_uint64_t length,
                                zip_source_cmd_t command);

    std::string m_data;
    std::uint64_t m_size = 0;
    std::uint32_t m_crc = 0;
    std::size_t m_position = 0;
    zip_error_t m_error;
};

} // namespace vesk::report
