#pragma once

#include <zip.h>

#include <exception>
#include <string>

namespace vesk::report {

class SheetStream;

// Hands a worksheet to libzip as it is written, piece by piece: libzip pulls the sheet's
// XML while it compresses, so the sheet never exists whole. An exception thrown while the
// sheet is written (a table that fails, for instance) stops the archive and is kept so
// that the caller can raise it once libzip has given up.
class ZipStreamSource
{
public:
    explicit ZipStreamSource(SheetStream &sheet);
    ~ZipStreamSource();
    ZipStreamSource(const ZipStreamSource &) = delete;
    ZipStreamSource &operator=(const ZipStreamSource &) = delete;

    // A new libzip source over this stream; libzip owns the source, this object must
    // outlive the archive's closing.
    zip_source_t *makeSource(zip_t *archive);
    std::exception_ptr failure() const { return m_failure; }

private:
    static zip_int64_t callback(void *userData, void *data, zip_uint64_t length,
                                zip_source_cmd_t command);
    zip_int64_t read(void *data, zip_uint64_t length);

    SheetStream &m_sheet;
    std::string m_buffer;
    std::size_t m_position = 0;
    bool m_finished = false;
    zip_error_t m_error;
    std::exception_ptr m_failure;
};

} // namespace vesk::report
