#pragma once

// What the fuzz targets of zip-based files share: the mutated bytes reach the XML inside a
// stored entry, and each input is handed to the reader as a file of its own.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace vesk::fuzz {

inline std::uint32_t read32(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

inline std::uint16_t read16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

inline void write32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Mutations of a stored (uncompressed) zip entry would almost always fail its checksum and
// never reach the XML readers: give every stored entry the checksum of what it now holds, in
// its local header and in the central directory.
inline void fixStoredChecksums(QByteArray &bytes)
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

// A file in $TMPDIR for this process, named with the given suffix.
inline QString scratchPath(const char *suffix)
{
    const char *folder = std::getenv("TMPDIR");
    return QString::fromLocal8Bit(folder != nullptr ? folder : "/tmp") + QStringLiteral("/vesk-fuzz-")
           + QString::number(getpid()) + QString::fromLatin1(suffix);
}

// Writes the fuzzer's input to path, stored entries' checksums mended when asked.
inline void writeInput(const QString &path, const std::uint8_t *data, std::size_t size,
                       bool mendStoredEntries)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (mendStoredEntries)
        fixStoredChecksums(bytes);
    file.write(bytes);
}

} // namespace vesk::fuzz
