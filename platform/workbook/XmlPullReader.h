#pragma once

#include "platform/ooxml/ZipArchive.h"
#include "platform/ooxml/ZipEntryPrefetch.h"

#include <QString>
#include <QStringDecoder>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::workbook {

// One XML part of a zip package read as a stream of start tags, end tags and texts, inflated
// piece by piece on a thread of its own: a worksheet of millions of cells is never held whole, neither as text nor as
// a document tree. Texts and attribute values come with their character references decoded and
// their line ends normalised. Comments, processing instructions and the document type are
// skipped; external entities are never read. Names, views and texts stay valid until the next
// step.
class XmlPullReader
{
public:
    enum class Event
    {
        StartElement, // an empty element gives a start and then an end
        EndElement,
        Text,
        End, // the part is read through
    };

    XmlPullReader(ooxml::ZipArchive &archive, const std::string &name, const QString &path);

    // The next start tag, end tag or text. Throws vesk::Error naming the file and the part for
    // XML that is not well formed, and for a part without any element.
    Event next();

    // The depth of the current element (1 for the document element); for a text, of the
    // element that holds it.
    int depth() const { return m_depth; }
    // The current element's name without its namespace prefix ("x:row" -> "row").
    std::string_view localName() const { return m_localName; }
    // An attribute of the current start tag by its name as written ("r", "t").
    std::optional<std::string_view> attribute(std::string_view name) const;
    std::string_view text() const { return m_text; }

    // From a start tag at parentDepth, or within that element: moves to the next start tag of
    // a child, skipping texts and deeper content; false at the element's own end tag.
    bool nextChild(int parentDepth);
    // From a start tag: the texts directly within the element, up to its end tag.
    const std::string &elementText();
    // Reads the rest of the part, so that damage after the last element read is found too.
    void readToEnd();

    [[noreturn]] void fail(const QString &what) const;

private:
    struct Attribute
    {
        std::string_view name;
        std::string_view value;
        bool decode; // the value as written holds references, line ends or blanks
    };
    enum class Markup
    {
        Incomplete, // the buffer ends inside it
        Skipped,
        Found,
    };

    std::size_t readSource(char *to, std::size_t capacity);
    bool refill();
    Markup readMarkup(const char *from, const char *end);
    Markup readStartTag(const char *from, const char *end);
    Markup readEndTag(const char *from, const char *end);
    Markup readSpecial(const char *from, const char *end);
    // decode: the text needs decoding; references: its references are decoded too (not so in
    // a CDATA section).
    void setText(std::string_view raw, bool decode, bool references);
    Event finish();
    std::uint64_t offsetOf(const char *at) const;
    [[noreturn]] void failXml(const char *description, const char *at) const;

    ooxml::ZipEntryPrefetch m_entry;
    std::string m_name;
    QString m_path;

    std::vector<char> m_buffer;
    std::size_t m_pos = 0;  // next unread byte
    std::size_t m_end = 0;  // end of the bytes read into the buffer
    std::uint64_t m_base = 0; // offset in the part of m_buffer[0]
    bool m_sourceDone = false;
    std::optional<QStringDecoder> m_utf16; // set for a part written in UTF-16
    QByteArray m_converted;
    qsizetype m_convertedPos = 0;

    Event m_event = Event::End;
    int m_depth = 0;
    std::string_view m_localName;
    std::vector<Attribute> m_attributes;
    std::vector<std::string> m_decodedValues;
    std::string_view m_text;
    std::string m_decodedText;
    std::string m_elementText;
    std::vector<std::string> m_open; // names of the open elements, outermost first
    std::size_t m_openCount = 0;
    bool m_pendingEnd = false; // the current start tag was an empty element
    bool m_sawElement = false;
};

} // namespace vesk::workbook
