// libFuzzer target for the data-packet reader: the internal files can be damaged or edited by
// hand, so any bytes must load or be refused with vesk::Error, never crash, trip a sanitizer
// or hang. What loads must write out and load again with the same rows. Built by
// scripts/fuzz-dataset.sh.
#include "platform/Error.h"
#include "platform/dataset/DataPacketReader.h"
#include "platform/dataset/DataPacketWriter.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::shared_ptr<vesk::RecordStore> store;
    try {
        store = vesk::DataPacketReader::parse(bytes);
    } catch (const vesk::Error &) {
        return 0;
    }
    const std::string written = vesk::DataPacketWriter::toPacket(*store);
    const auto again = vesk::DataPacketReader::parse(
        QByteArray(written.data(), static_cast<qsizetype>(written.size())));
    if (again->rowCount() != store->rowCount() || again->recordCount() != store->recordCount()
        || again->columnCount() != store->columnCount())
        std::abort();
    return 0;
}
