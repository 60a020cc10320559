/*
 * Compresses a worksheet into memory as raw deflate data when it is constructed, then serves that
 * data to libzip through a function source. The constructor pulls pieces from SheetStream::fill
 * until it returns false. Each piece goes to the CRC-32, the uncompressed size and the Deflater in
 * turn, so only one piece and the compressed output are held at once. The STAT answer gives those
 * sizes, the checksum and the deflate method, describing the bytes as data that is already
 * deflated.
 */
#include "platform/report/DeflatedPart.h"

#include "platform/report/SheetStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace vesk::report {

namespace {

// The fastest level: a large export stays quick at a small cost in file size.
constexpr int kCompressionLevel = 1;
constexpr std::size_t kOutputStep = 256 * 1024;

class Deflater
{
public:
    Deflater()
    {
        // Raw deflate: the zip entry carries no zlib header.
        if (deflateInit2(&m_stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY)
            != Z_OK)
            throw std::runtime_error("cannot start the compression of a worksheet");
    }
    ~Deflater() { deflateEnd(&m_stream); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Compresses the input onto the end of out; the last call finishes the stream.
    void compress(const std::string &input, bool last, std::string &out)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
        m_stream.avail_in = static_cast<uInt>(input.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // Each pass grows out by kOutputStep, lets deflate fill that room, then cuts out back to
        // what was written. The loop repeats while input is left, while the room was filled (more
        // output may be pending), or, on the last call, until zlib reports the end of the stream.
        do {
            std::size_t used = out.size();
            out.resize(used + kOutputStep);
            m_stream.next_out = reinterpret_cast<Bytef *>(out.data() + used);
            m_stream.avail_out = static_cast<uInt>(kOutputStep);
            result = deflate(&m_stream, flush);
            out.resize(out.size() - m_stream.avail_out);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("the compression of a worksheet failed");
        } while (m_stream.avail_in > 0 || m_stream.avail_out == 0
                 || (last && result != Z_STREAM_END));
    }

private:
    z_stream m_stream{};
};

} // namespace

DeflatedPart::DeflatedPart(SheetStream &sheet)
{
    zip_error_init(&m_error);
    Deflater deflater;
    // This is the checksum's starting value as zlib defines it; crc32_z then takes each piece's
    // size as a size_t.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::string piece;
    bool more = true;
    while (more) {
        piece.clear();
        more = sheet.fill(piece);
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(piece.data()), piece.size());
        m_size += piece.size();
        // The piece read when fill returns false finishes the stream, even if that piece is empty.
        deflater.compress(piece, !more, m_data);
    }
    m_crc = static_cast<std::uint32_t>(crc);
}

DeflatedPart::~DeflatedPart()
{
    zip_error_fini(&m_error);
}

zip_source_t *DeflatedPart::makeSource(zip_t *archive)
{
    return zip_source_function(archive, &DeflatedPart::callback, this);
}

zip_int64_t DeflatedPart::callback(void *userData, void *data, zip_uint64_t length,
                                   zip_source_cmd_t command)
{
    auto *self = static_cast<DeflatedPart *>(userData);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Reading starts over at each open, so the same data can be handed over more than once.
        self->m_position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Once all the data has been handed over, count is 0, which ends the reading.
        const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(length),
                                                        self->m_data.size() - self->m_position);
        std::memcpy(data, self->m_data.data() + self->m_position, count);
        self->m_position += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = self->m_size;
        stat->comp_size = self->m_data.size();
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = self->m_crc;
        stat->mtime = std::time(nullptr);
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC
                       | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->m_error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                              ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace vesk::report
