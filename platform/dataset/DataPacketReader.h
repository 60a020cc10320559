#pragma once

#include "platform/dataset/RecordStore.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vesk {

// Reads a table from an XML data packet: its layout (FIELD elements), its table properties
// and change log (PARAMS) and its stored rows with their change flags (ROWDATA). The reader
// accepts the header with or without an encoding declaration; "UTF-8" makes bytes outside
// character references UTF-8, otherwise they are taken one byte per character.
class DataPacketReader
{
public:
    // Throws vesk::Error naming the file and what is wrong with it.
    static std::shared_ptr<RecordStore> read(const QString &path);
    // Throws vesk::Error with the description of the fault alone.
    static std::shared_ptr<RecordStore> parse(const QByteArray &bytes);
};

} // namespace vesk
