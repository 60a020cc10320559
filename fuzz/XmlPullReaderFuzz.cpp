// libFuzzer target for the streaming XML reader of workbook parts: each input is one XML part,
// stored in a zip of its own and read through. A vesk::Error is the expected answer to XML
// that is not well formed. Beyond crashes, the reader is checked against Qt's XML reader:
// where Qt reads a plain UTF-8 part without a document type as well formed, the workbook
// reader must read it too (unless it passes the reader's limits), with the same elements,
// attribute values and texts.
#include "StoredZip.h"
#include "platform/Error.h"
#include "platform/ooxml/ZipArchive.h"
#include "platform/workbook/WorkbookZipErrors.h"
#include "platform/workbook/XmlPullReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vesk::workbook::XmlPullReader;

// The attributes whose values both readers report.
constexpr std::string_view kAttributes[] = {"r", "t", "s", "a", "b", "x:r"};

void writePart(const QString &path, const std::uint8_t *data, std::size_t size)
{
    int error = 0;
    zip_t *zip = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr)
        std::abort();
    zip_source_t *source = zip_source_buffer(zip, data, size, 0);
    const zip_int64_t index = zip_file_add(zip, "part.xml", source, ZIP_FL_OVERWRITE);
    if (source == nullptr || index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0
        || zip_close(zip) != 0)
        std::abort();
}

// Elements as "<name", ends as ">", and the texts between markup as "'text" with the texts
// of one run of character data joined: the two readers may split a text differently.
class Trace
{
public:
    void start(std::string_view qualifiedName)
    {
        flush();
        const std::size_t colon = qualifiedName.rfind(':');
        m_trace += '<';
        m_trace += qualifiedName.substr(colon == std::string_view::npos ? 0 : colon + 1);
        m_trace += '\n';
    }
    void end()
    {
        flush();
        m_trace += ">\n";
    }
    void attribute(std::string_view name, std::optional<std::string_view> value)
    {
        if (!value)
            return;
        m_trace += '@';
        m_trace += name;
        m_trace += '=';
        m_trace += *value;
        m_trace += '\n';
    }
    void text(std::string_view text) { m_text += text; }
    const std::string &finished()
    {
        flush();
        return m_trace;
    }

private:
    void flush()
    {
        if (!m_text.empty())
            m_trace += '\'' + m_text + '\n';
        m_text.clear();
    }
    std::string m_trace;
    std::string m_text;
};

std::string workbookTrace(const QString &path)
{
    vesk::ooxml::ZipArchive archive(path, vesk::workbook::workbookZipError);
    XmlPullReader part(archive, "part.xml", path);
    Trace trace;
    for (;;) {
        switch (part.next()) {
        case XmlPullReader::Event::StartElement:
            trace.start(part.localName());
            for (const std::string_view name : kAttributes)
                trace.attribute(name, part.attribute(name));
            break;
        case XmlPullReader::Event::EndElement:
            trace.end();
            break;
        case XmlPullReader::Event::Text:
            trace.text(part.text());
            break;
        case XmlPullReader::Event::End:
            return trace.finished();
        }
    }
}

// Qt's trace, or nothing when Qt finds the part not well formed.
std::optional<std::string> qtTrace(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    Trace trace;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            trace.start(xml.qualifiedName().toUtf8().toStdString());
            for (const std::string_view name : kAttributes) {
                const QString qualified = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
                if (xml.attributes().hasAttribute(qualified))
                    trace.attribute(name, xml.attributes().value(qualified).toUtf8().toStdString());
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            trace.end();
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                trace.text(xml.text().toUtf8().toStdString());
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return trace.finished();
}

// Parts the two readers are meant to read alike: plain UTF-8 without a document type (whose
// entities Qt applies and the workbook reader never does) and without an encoding declared.
bool comparable(const QByteArray &bytes)
{
    if (bytes.contains("<!DOCTYPE") || bytes.contains("encoding") || bytes.contains('\0'))
        return false;
    // Plain UTF-8 comes back unchanged; a broken sequence, also one cut short at the end, does not.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = vesk::fuzz::scratchPath(".zip");
    writePart(path, data, size);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::optional<std::string> ours;
    QString error;
    try {
        ours = workbookTrace(path);
    } catch (const vesk::Error &e) {
        error = e.message();
    }
    if (!comparable(bytes))
        return 0;
    const std::optional<std::string> qt = qtTrace(bytes);
    if (!qt)
        return 0;
    // Nesting and attributes beyond the reader's limits are refused on purpose.
    if (!ours && error.contains(QStringLiteral("more than the reader allows")))
        return 0;
    if (!ours) {
        std::fprintf(stderr, "well-formed part refused: %s\n", error.toUtf8().constData());
        std::abort();
    }
    if (*ours != *qt) {
        std::fprintf(stderr, "traces differ\n--- ours\n%s\n--- Qt\n%s\n", ours->c_str(), qt->c_str());
        std::abort();
    }
    return 0;
}
