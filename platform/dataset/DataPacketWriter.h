#pragma once

#include <QString>

#include <string>

namespace vesk {

class RecordStore;

// Writes a table as an XML data packet: one line of ASCII, the header and two blanks, then
// the layout, the table properties with the change log, and every stored row (earlier
// versions and deleted rows included) with its change flags.
class DataPacketWriter
{
public:
    static std::string toPacket(const RecordStore &store);

    // Replaces the file atomically: the packet goes to a temporary file beside it, which is
    // then renamed over it. Throws vesk::Error naming the file when it cannot be written;
    // the previous file then stays as it was.
    static void write(const RecordStore &store, const QString &path);
};

} // namespace vesk
