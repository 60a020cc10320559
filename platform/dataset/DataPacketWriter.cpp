/*
 * Builds the XML data packet text for a RecordStore, and either returns it whole or streams it
 * into a file that is replaced only at the end. writePacket sets the order: the header, the field
 * layout, the table properties with the change log, and then every stored row. The text gathers in
 * a PacketOutput. When that output has a drain, it hands off what has gathered once 256 KiB is
 * reached. It checks this only after the metadata and after each whole row. write points the drain
 * at a FileReplacement, turns every failure into one "Cannot save" error, and commits only after
 * the last drain.
 */
#include "platform/dataset/DataPacketWriter.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/RecordStore.h"

#include "platform/files/FileReplacement.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace vesk {

namespace {

// std::to_chars writes the decimal digits. Sixteen bytes hold any int, sign included, so the
// result is never checked for overflow.
void appendUnsigned(std::string &out, int value)
{
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

// Writes ` name="value"` with both sides escaped. A quote, ampersand or non-ASCII character in
// either side then leaves the attribute well formed and the file ASCII.
void appendAttribute(std::string &out, const QString &name, const QString &value)
{
    out += ' ';
    DataPacketText::appendEscaped(out, name);
    out += "=\"";
    DataPacketText::appendEscaped(out, value);
    out += '"';
}

void appendFields(std::string &out, const RecordStore &store)
{
    out += "<FIELDS>";
    for (const ColumnDef &column : store.layout()) {
        out += "<FIELD";
        appendAttribute(out, QStringLiteral("attrname"), column.name);
        if (column.type == FieldType::Float) {
            out += " fieldtype=\"r8\"";
        } else {
            // The WIDTH attribute is twice the column size: a text column of size 20 is written
            // with WIDTH="40".
            out += " fieldtype=\"string.uni\" WIDTH=\"";
            appendUnsigned(out, 2 * column.size);
            out += '"';
        }
        // Extra attributes follow the type in their stored order, with no check against the ones
        // already written.
        for (const auto &[name, value] : column.extraAttributes)
            appendAttribute(out, name, value);
        out += "/>";
    }
    out += "</FIELDS>";
}

void appendParams(std::string &out, const RecordStore &store)
{
    out += "<PARAMS";
    for (const auto &[name, value] : store.properties())
        appendAttribute(out, name, value);
    // The whole change log goes into one CHANGE_LOG attribute as blank-separated numbers, three
    // per entry: produced row, replaced row, kind. For example, entries (3,1,4) and (5,0,2) give
    // "3 1 4 5 0 2". An empty log writes no attribute at all.
    if (!store.changeLog().empty()) {
        out += " CHANGE_LOG=\"";
        bool firstNumber = true;
        for (const ChangeLogEntry &entry : store.changeLog()) {
            for (int number : {entry.producedRow, entry.replacedRow, entry.kind}) {
                if (!firstNumber)
                    out += ' ';
                firstNumber = false;
                appendUnsigned(out, number);
            }
        }
        out += '"';
    }
    out += "/>";
}

// Where the packet goes: the text is built in `out`, and `drain` takes what has been built
// so far whenever enough has gathered, so that a large table never stands in memory twice.
struct PacketOutput
{
    static constexpr std::size_t DrainSize = 256 * 1024;

    std::string out;
    std::function<void(std::string &)> drain;

    // Whole rows are written before this check, so a drain never splits a row. Without a drain, as
    // in toPacket, the text simply keeps growing.
    void drainIfFull()
    {
        if (drain && out.size() >= DrainSize)
            drain(out);
    }
};

void appendRows(PacketOutput &output, const RecordStore &store)
{
    const Layout &layout = store.layout();
    // Column names are escaped once here, not once per row and value.
    std::vector<std::string> names;
    for (const ColumnDef &column : layout) {
        std::string name;
        DataPacketText::appendEscaped(name, column.name);
        names.push_back(std::move(name));
    }
    std::string &out = output.out;
    out += "<ROWDATA>";
    for (int row = 0; row < store.rowCount(); ++row) {
        out += "<ROW";
        // A row with state 0 gets no RowState attribute.
        if (store.rowState(row) != 0) {
            out += " RowState=\"";
            appendUnsigned(out, store.rowState(row));
            out += '"';
        }
        for (int column = 0; column < store.columnCount(); ++column) {
            // A null value is left out of the row entirely, so a missing attribute is how the file
            // marks null.
            if (store.rowIsNull(row, column))
                continue;
            out += ' ';
            out += names[static_cast<std::size_t>(column)];
            out += "=\"";
            if (layout[static_cast<std::size_t>(column)].type == FieldType::Float) {
                const double value = store.rowNumber(row, column);
                // The file has no form for these that reads back as the same value: refuse
                // rather than let the value come back changed.
                if (!std::isfinite(value)) {
                    throw Error(QStringLiteral("the value of %1 in stored row %2 is not a finite number")
                                    .arg(layout[static_cast<std::size_t>(column)].name)
                                    .arg(row + 1));
                }
                DataPacketText::appendNumber(out, value);
            } else {
                DataPacketText::appendEscaped(out, store.rowText(row, column));
            }
            out += '"';
        }
        out += "/>";
        output.drainIfFull();
    }
    out += "</ROWDATA>";
}

void writePacket(PacketOutput &output, const RecordStore &store)
{
    std::string &out = output.out;
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>";
    appendFields(out, store);
    appendParams(out, store);
    out += "</METADATA>";
    // The metadata is drained before the rows begin, so only row text builds up after this point.
    output.drainIfFull();
    appendRows(output, store);
    out += "</DATAPACKET>";
}

// A write to the file failed; the file's reason says why.
struct WriteFailed
{
};

} // namespace

// No drain is set here, so the whole packet stays in memory. A value that is not finite throws
// vesk::Error out of this call.
std::string DataPacketWriter::toPacket(const RecordStore &store)
{
    PacketOutput output;
    writePacket(output, store);
    return std::move(output.out);
}

void DataPacketWriter::write(const RecordStore &store, const QString &path)
{
    const auto saveFailed = [&path](const QString &reason) {
        return Error(QStringLiteral("Cannot save \"%1\": %2").arg(path, reason));
    };
    FileReplacement file(path);
    if (!file.open())
        throw saveFailed(file.reason());
    PacketOutput output;
    // The extra 64 KiB leaves room for the row that pushes the text past DrainSize, so the buffer
    // usually keeps its first allocation.
    output.out.reserve(PacketOutput::DrainSize + 64 * 1024);
    // The text is cleared only after a successful write, so the same buffer is reused for the next
    // block.
    output.drain = [&file](std::string &text) {
        if (!file.write(text.data(), static_cast<qint64>(text.size())))
            throw WriteFailed();
        text.clear();
    };
    // Until the commit the old file stands as it was; a failure before it leaves it so.
    try {
        writePacket(output, store);
        // This final drain writes whatever is left, even when it is below DrainSize.
        output.drain(output.out);
    } catch (const WriteFailed &) {
        throw saveFailed(file.reason());
    } catch (const Error &error) {
        throw saveFailed(error.message());
    }
    // The old file is replaced only here, after every byte was written without error.
    if (!file.commit())
        throw saveFailed(file.reason());
}

} // namespace vesk
