// libFuzzer target for one workbook loader: each input is written to a file and loaded; a
// vesk::Error is the expected answer to a bad file, anything else (a crash, a sanitizer
// report, a hang, memory without bound) is a fault. Built by scripts/fuzz-workbook.sh with
// VESK_FUZZ_XLS defined for the .xls loader.
#include "platform/Error.h"
#include "platform/workbook/WorkbookData.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

std::uint32_t read32(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t read16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void write32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Mutations of a stored (uncompressed) zip entry would almost always fail its checksum and
// never reach the XML readers: give every stored entry the checksum of what it now holds, in
// its local header and in the central directory.
void fixStoredChecksums(QByteArray &bytes)
{
    for (qsizetype local = bytes.indexOf("PK\x03\x04"); local >= 0 && local + 30 <= bytes.size();
         local = bytes.indexOf("PK\x03\x04", local + 4)) {
        if (read16(bytes, local + 8) != 0)
            continue;
        const qsizetype start = local + 30 + read16(bytes, local + 26) + read16(bytes, local + 28);
        const qsizetype size = read32(bytes, local + 18);
        if (start + size > bytes.size())
            continue;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + start), static_cast<uInt>(size)));
        write32(bytes, local + 14, crc);
        for (qsizetype central = bytes.indexOf("PK\x01\x02"); central >= 0 && central + 46 <= bytes.size();
             central = bytes.indexOf("PK\x01\x02", central + 4)) {
            if (read32(bytes, central + 42) == static_cast<std::uint32_t>(local))
                write32(bytes, central + 16, crc);
        }
    }
}

QString inputPath()
{
    const char *folder = std::getenv("TMPDIR");
    return QString::fromLocal8Bit(folder != nullptr ? folder : "/tmp") + QStringLiteral("/vesk-fuzz-")
           + QString::number(getpid()) + QStringLiteral(".bin");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = inputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
#ifndef VESK_FUZZ_XLS
        fixStoredChecksums(bytes);
#endif
        file.write(bytes);
    }
    try {
#ifdef VESK_FUZZ_XLS
        vesk::workbook::loadXls(path);
#else
        vesk::workbook::loadXlsx(path);
#endif
    } catch (const vesk::Error &) {
    }
    return 0;
}
