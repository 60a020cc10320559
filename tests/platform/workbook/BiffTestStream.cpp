/*
 * Builds BIFF8 workbook bytes record by record for tests and stores them in a compound file. The
 * little-endian helpers produce the fields. BiffTestStream appends each record as a 16-bit id, a
 * 16-bit length and the data, and remembers where each BOUNDSHEET's sheet offset sits, so
 * placeSheet can fill it in once the sheet's position is known. oneSheetWorkbook shows the order
 * this needs: globals, BOUNDSHEET, EOF, placeSheet, then the sheet's own BOF, so the offset points
 * at that BOF. writeCompoundFile then writes such streams through libgsf.
 */
#include "BiffTestStream.h"

#include <QFile>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <gtest/gtest.h>

#include <cstring>

namespace vesk::workbook::test {

QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    // Low byte first: 0x1234 gives 0x34 then 0x12. Only the low 16 bits of value are kept.
    bytes[0] = static_cast<char>(value & 0xFF);
    bytes[1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

QByteArray le32(std::uint32_t value)
{
    // The low half is written first, so the value comes out little-endian whatever the host's byte
    // order.
    return le16(static_cast<int>(value & 0xFFFF)) + le16(static_cast<int>(value >> 16));
}

QByteArray le64(double value)
{
    std::uint64_t bits = 0;
    // memcpy copies the double's bit pattern into an integer, and splitting that integer by shifts
    // keeps the output little-endian on any host.
    std::memcpy(&bits, &value, sizeof bits);
    return le32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)) + le32(static_cast<std::uint32_t>(bits >> 32));
}

QByteArray narrowString(const QByteArray &latin1)
{
    return le16(static_cast<int>(latin1.size())) + QByteArray(1, '\0') + latin1;
}

void BiffTestStream::record(int id, const QByteArray &data)
{
    m_bytes += le16(id) + le16(static_cast<int>(data.size())) + data;
}

void BiffTestStream::bof(int type)
{
    record(0x0809, le16(0x0600) + le16(type) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(0x0600));
}

void BiffTestStream::boundSheet(const QByteArray &name)
{
    // The sheet offset is the first four bytes of the record's data, which follow the four-byte
    // header that record() writes. A record started at byte 20 therefore keeps its offset at byte
    // 24.
    m_sheetOffsetPositions.push_back(static_cast<int>(m_bytes.size()) + 4);
    // The name's length is stored in a single byte.
    record(0x0085, le32(0) + QByteArray(2, '\0') + QByteArray(1, static_cast<char>(name.size()))
                       + QByteArray(1, '\0') + name);
}

void BiffTestStream::placeSheet(int n)
{
    // Call this just before the sheet's bof, so the offset is the position of that BOF. n must
    // index a boundSheet already written.
    const QByteArray offset = le32(static_cast<std::uint32_t>(m_bytes.size()));
    m_bytes.replace(m_sheetOffsetPositions[static_cast<std::size_t>(n)], 4, offset);
}

QByteArray oneSheetWorkbook(const std::vector<std::pair<int, QByteArray>> &globalsRecords,
                            const std::vector<std::pair<int, QByteArray>> &sheetRecords)
{
    BiffTestStream stream;
    stream.bof(0x0005);
    for (const auto &[id, data] : globalsRecords)
        stream.record(id, data);
    stream.boundSheet("One");
    stream.eof();
    stream.placeSheet(0);
    stream.bof(0x0010);
    for (const auto &[id, data] : sheetRecords)
        stream.record(id, data);
    stream.eof();
    return stream.bytes();
}

void writeCompoundFile(const QString &path, const std::vector<std::pair<const char *, QByteArray>> &streams)
{
    // libgsf is initialised before any of its objects are made. The old file is removed first, so
    // nothing from an earlier run remains at that path.
    gsf_init();
    QFile::remove(path);
    GError *error = nullptr;
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    // Each ASSERT returns from this void function at once when it fails.
    ASSERT_NE(sink, nullptr);
    GsfOutfile *container = gsf_outfile_msole_new(sink);
    ASSERT_NE(container, nullptr);
    for (const auto &[name, content] : streams) {
        GsfOutput *child = gsf_outfile_new_child(container, name, FALSE);
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(gsf_output_write(child, static_cast<std::size_t>(content.size()),
                                     reinterpret_cast<const guint8 *>(content.constData())));
        // Each child is closed before it is released, and the container is closed before the sink
        // it writes into.
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(container));
    g_object_unref(container);
    gsf_output_close(sink);
    g_object_unref(sink);
}

} // namespace vesk::workbook::test
