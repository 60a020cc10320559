#pragma once

#include <QString>

#include <string>

namespace vesk {

class RecordStore;

// Writes a table as an XML data packet: one line of ASCII, the header and two blanks, then
// the layout, the table properties with the change log, and every stored row (earlier
// versions and deleted rows included) with its change flags. A number value that is not
// finite has no form in the file: the table is then refused with vesk::Error.
class DataPacketWriter
{
public:
    static std::string toPacket(const RecordStore &store);

    // Replaces the file as a whole, streaming the packet into it (see FileReplacement).
    // Throws vesk::Error "Cannot save "<path>": <reason>" when it cannot be written; the
    // previous file then stays as it was.
    static void write(const RecordStore &store, const QString &path);
};

} // namespace vesk
