// Cost of loading a large workbook into memory, without number formatting: a 100,000-row by
// 25-column .xlsx and a 65,000-row by 25-column .xls, written once into a temporary folder.
#include "platform/workbook/WorkbookData.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <zip.h>

#include <cstring>
#include <string>

namespace {

constexpr int kColumns = 25;

// Bijective base 26, as sheet columns are lettered: 1 gives "A", 26 "Z"; 28 gives 'B' from (27 %
// 26), then column becomes 27 / 26 = 1, which gives 'A' in front: "AB".
std::string columnName(int column)
{
    std::string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    return name;
}

// Column A holds a sample name (shared string), the others analyses with two decimals.
QString writeXlsx(const QString &folder, int rows)
{
    std::string sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                        "<sheetData>";
    std::string strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int r = 1; r <= rows; ++r) {
        const std::string row = std::to_string(r);
        // The t="s" cell holds the index of a shared string: row r points at r - 1, the r-th <si>
        // that the next line appends.
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(r - 1) + "</v></c>";
        strings += "<si><t>Sample " + row + "</t></si>";
        // The other cells use style 1, the second xf; the value has r % 97 before the point and c
        // + 10 after it, always two digits (12 to 35), so row 100, column 3 reads "3.13".
        for (int c = 2; c <= kColumns; ++c)
            sheet += "<c r=\"" + columnName(c) + row + "\" s=\"1\"><v>" + std::to_string(r % 97) + "."
                     + std::to_string(c + 10) + "</v></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    strings += "</sst>";
    // The archive holds only these five parts; the sheet and the shared strings are found through
    // the targets of the relationships.
    const std::pair<const char *, std::string> parts[] = {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Big\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sst.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"2\"/></cellXfs></styleSheet>"},
        {"xl/sheet1.xml", sheet},
        {"xl/sst.xml", strings},
    };
    const QString path = folder + QStringLiteral("/big.xlsx");
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto &[name, content] : parts) {
        // The buffer is neither copied nor freed, and libzip reads it only at zip_close, so parts
        // must outlive that call.
        zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    return path;
}

// Little-endian, low byte first: 0x0809 is written as 09 08.
void put16(QByteArray &bytes, int value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void put32(QByteArray &bytes, std::uint32_t value)
{
    put16(bytes, static_cast<int>(value & 0xFFFF));
    put16(bytes, static_cast<int>(value >> 16));
}

// A record is its id and its data length, two bytes each, followed by the data.
void record(QByteArray &stream, int id, const QByteArray &data)
{
    put16(stream, id);
    put16(stream, static_cast<int>(data.size()));
    stream += data;
}

// Version and type, then 12 zero bytes: 16 bytes of data in all.
QByteArray bof(int type)
{
    QByteArray data;
    put16(data, 0x0600);
    put16(data, type);
    data += QByteArray(12, '\0');
    return data;
}

// Every value a NUMBER record: the most common cell record of files that Excel writes.
QString writeXls(const QString &folder, int rows)
{
    QByteArray stream;
    record(stream, 0x0809, bof(5));
    QByteArray boundSheet;
    // The sheet's stream offset is not known yet, so 0 goes in and is patched below; offsetAt
    // skips the 4-byte header of the record about to be written.
    put32(boundSheet, 0);
    boundSheet += QByteArray("\0\0\3\0Big", 7);
    const qsizetype offsetAt = stream.size() + 4;
    record(stream, 0x0085, boundSheet);
    record(stream, 0x000A, {});
    QByteArray offset;
    // After the globals' end record, the stream's size is where the sheet's BOF begins.
    put32(offset, static_cast<std::uint32_t>(stream.size()));
    stream.replace(offsetAt, 4, offset);
    record(stream, 0x0809, bof(0x10));
    // Each NUMBER record holds row, column, format index 0 and the 8-byte double; r = 100, c = 3
    // gives 3.03.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            QByteArray number;
            put16(number, r);
            put16(number, c);
            put16(number, 0);
            const double value = r % 97 + c / 100.0;
            char bits[8];
            std::memcpy(bits, &value, 8);
            number += QByteArray(bits, 8);
            record(stream, 0x0203, number);
        }
    }
    record(stream, 0x000A, {});

    const QString path = folder + QStringLiteral("/big.xls");
    // The stream becomes the "Workbook" child of a compound file; each object is closed before its
    // container and before being released.
    gsf_init();
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
    GsfOutfile *container = gsf_outfile_msole_new(sink);
    GsfOutput *child = gsf_outfile_new_child(container, "Workbook", FALSE);
    gsf_output_write(child, static_cast<std::size_t>(stream.size()),
                     reinterpret_cast<const guint8 *>(stream.constData()));
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(container));
    g_object_unref(container);
    gsf_output_close(sink);
    g_object_unref(sink);
    return path;
}

// Created on first use and removed, with both files, at program exit.
const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_LoadXlsx(benchmark::State &state)
{
    // Static, so the file is written once, before the timed loop, however many times the benchmark
    // function is called.
    static const QString path = writeXlsx(folder().path(), 100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::workbook::loadXlsx(path));
    // Items are cells: two iterations count 2 × 100,000 × 25 = 5,000,000.
    state.SetItemsProcessed(state.iterations() * 100000 * kColumns);
}
BENCHMARK(BM_LoadXlsx)->Unit(benchmark::kMillisecond);

void BM_LoadXls(benchmark::State &state)
{
    // 65,000 rows stays under the 65,536-row limit of the .xls format.
    static const QString path = writeXls(folder().path(), 65000);
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::workbook::loadXls(path));
    state.SetItemsProcessed(state.iterations() * 65000 * kColumns);
}
BENCHMARK(BM_LoadXls)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
