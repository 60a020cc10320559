#include "platform/dataset/DataPacketWriter.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"
#include "platform/dataset/RecordStore.h"

#include <QFile>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vesk {

namespace {

void appendUnsigned(std::string &out, int value)
{
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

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
            out += " fieldtype=\"string.uni\" WIDTH=\"";
            appendUnsigned(out, 2 * column.size);
            out += '"';
        }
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

void appendRows(std::string &out, const RecordStore &store)
{
    const Layout &layout = store.layout();
    std::vector<std::string> names;
    for (const ColumnDef &column : layout) {
        std::string name;
        DataPacketText::appendEscaped(name, column.name);
        names.push_back(std::move(name));
    }
    out += "<ROWDATA>";
    for (int row = 0; row < store.rowCount(); ++row) {
        out += "<ROW";
        if (store.rowState(row) != 0) {
            out += " RowState=\"";
            appendUnsigned(out, store.rowState(row));
            out += '"';
        }
        for (int column = 0; column < store.columnCount(); ++column) {
            if (store.rowIsNull(row, column))
                continue;
            out += ' ';
            out += names[static_cast<std::size_t>(column)];
            out += "=\"";
            if (layout[static_cast<std::size_t>(column)].type == FieldType::Float)
                DataPacketText::appendNumber(out, store.rowNumber(row, column));
            else
                DataPacketText::appendEscaped(out, store.rowText(row, column));
            out += '"';
        }
        out += "/>";
    }
    out += "</ROWDATA>";
}

[[noreturn]] void saveFailed(const QString &path, const QString &reason)
{
    throw Error(QStringLiteral("Cannot save \"%1\": %2").arg(path, reason));
}

} // namespace

std::string DataPacketWriter::toPacket(const RecordStore &store)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(store.rowCount()) * (32 + 24 * static_cast<std::size_t>(store.columnCount())) + 1024);
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>";
    appendFields(out, store);
    appendParams(out, store);
    out += "</METADATA>";
    appendRows(out, store);
    out += "</DATAPACKET>";
    return out;
}

void DataPacketWriter::write(const RecordStore &store, const QString &path)
{
    const std::string packet = toPacket(store);
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        saveFailed(path, file.errorString());
    const auto size = static_cast<qint64>(packet.size());
    const bool written = file.write(packet.data(), size) == size && file.flush()
                         && ::fsync(file.handle()) == 0;
    const QString writeError = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        saveFailed(path, writeError);
    }
    // rename() replaces the old file in one step, so a reader sees either the old or the new.
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    if (std::rename(from.constData(), to.constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        saveFailed(path, reason);
    }
}

} // namespace vesk
