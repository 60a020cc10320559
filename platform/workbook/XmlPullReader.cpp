/*
 * Reads one zip entry as a stream of XML events without building a tree. Bytes arrive in chunks
 * into m_buffer, and UTF-16 entries are converted to UTF-8 on the way. next() parses the markup or
 * text at m_pos into one event and moves past it, skipping the declaration, comments, processing
 * instructions and the document type. Names, attribute values and text are views into the buffer
 * or into decode strings, valid only until the next call that may refill. A stack of open element
 * names checks nesting and gives each event its depth, on which nextChild, elementText and
 * readToEnd are built. Errors throw vesk::Error naming the file, the part and, for bad XML, the
 * offset in the decoded stream.
 */
#include "platform/workbook/XmlPullReader.h"

#include "platform/Error.h"

#include <algorithm>
#include <cstring>

namespace vesk::workbook {

namespace {

// Large enough that refills are rare next to the work on what they bring.
constexpr std::size_t kChunkBytes = 256 * 1024;

// The parts of a workbook nest a few levels deep and give an element a few attributes. Far
// above that, a small file of endless start tags or attributes, inflated, would make the
// reader take memory without bound: such a part is refused.
constexpr std::size_t kMaxDepth = 1000;
constexpr std::size_t kMaxAttributes = 1000;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names end at a blank, '/', '>' or '='. This is all the reader checks of a name's characters.
bool isNameEnd(char c)
{
    return isBlank(c) || c == '/' || c == '>' || c == '=';
}

const char *skipBlanks(const char *from, const char *end)
{
    while (from != end && isBlank(*from))
        ++from;
    return from;
}

// The first c at or after from, or end. Written out rather than memchr: the texts, names and
// values of a sheet are a few bytes long, where a library call costs more than the scan.
const char *findChar(const char *from, const char *end, char c)
{
    while (from != end && *from != c)
        ++from;
    return from;
}


// A miss gives nullptr, unlike findChar, which gives end.
const char *findText(const char *from, const char *end, std::string_view what)
{
    const std::string_view rest(from, static_cast<std::size_t>(end - from));
    const std::size_t found = rest.find(what);
    return found == std::string_view::npos ? nullptr : from + found;
}

// Whether a character asks for decoding: a reference, a line end to normalise, or in an
// attribute value a blank that becomes a space.
bool needsDecoding(char c, bool attribute)
{
    return c == '&' || c == '\r' || (attribute && (c == '\n' || c == '\t'));
}

// Callers pass only units from 1 to 0x10FFFF that are not surrogates. 0xE9 takes two bytes: 0xC0|3
// = 0xC3 and 0x80|0x29 = 0xA9.
void appendUtf8(std::string &out, char32_t unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (unit >> 18));
        out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// The character of a reference such as "amp" or "#x41" (without & and ;), or nothing.
std::optional<char32_t> referencedCharacter(std::string_view name)
{
    // The five predefined entities. Any other name is a character reference or nothing.
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "amp")
        return U'&';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    // Decimal "#65" and hex "#x41" both give 65. "#" or "#x" alone gives nothing.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    char32_t unit = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        unit = unit * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // The check comes after each digit, so a long run of digits stops before char32_t could
        // overflow.
        if (unit > 0x10FFFF)
            return std::nullopt;
    }
    // Zero and surrogate values name no character, so such references are kept as written.
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF))
        return std::nullopt;
    return unit;
}

// Character references decoded and line ends normalised to "\n"; in attribute values blanks
// of every kind become spaces, as XML asks. A reference that names no character is kept as
// written.
void decodeInto(std::string_view raw, bool attribute, std::string &out)
{
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&') {
            // A reference must close within 12 bytes of its '&': "&amp;" closes at 4. A bare '&',
            // or one with a longer name, is copied as is.
            const std::size_t semicolon = raw.find(';', i + 1);
            if (semicolon != std::string_view::npos && semicolon - i <= 12) {
                if (const auto unit = referencedCharacter(raw.substr(i + 1, semicolon - i - 1))) {
                    appendUtf8(out, *unit);
                    i = semicolon;
                    continue;
                }
            }
            out += c;
        } else if (c == '\r') {
            // A CR LF pair becomes one character, as does a lone CR.
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += attribute ? ' ' : '\n';
        } else if (attribute && (c == '\n' || c == '\t')) {
            out += ' ';
        } else {
            out += c;
        }
    }
}

} // namespace

XmlPullReader::XmlPullReader(ooxml::ZipArchive &archive, const std::string &name, const QString &path)
    : m_entry(archive.openEntry(name))
    , m_name(name)
    , m_path(path)
    , m_buffer(kChunkBytes)
{
    // A byte order mark tells UTF-16 from UTF-8, the encoding of every usual workbook.
    char mark[2] = {};
    // The first two bytes decide the encoding before anything is buffered.
    const std::size_t got = m_entry.read(mark, sizeof mark);
    const bool utf16 = got == 2
                       && ((mark[0] == '\xFF' && mark[1] == '\xFE')
                           || (mark[0] == '\xFE' && mark[1] == '\xFF'));
    if (utf16) {
        m_utf16.emplace(QStringDecoder::Utf16);
        // The mark goes through the decoder with the rest of the stream, and its converted bytes
        // wait in m_converted for readSource.
        m_converted = QString(m_utf16->decode(QByteArrayView(mark, 2))).toUtf8();
    } else {
        // Otherwise the two bytes are ordinary text and start the buffer.
        std::memcpy(m_buffer.data(), mark, got);
        m_end = got;
    }
    refill();
    // Nothing has been consumed yet, so a UTF-8 mark can only sit at the start of the buffer.
    if (m_end - m_pos >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0)
        m_pos = 3;
}

// Fills to from the entry or, for UTF-16, from converted bytes, which are handed out over as many
// calls as capacity requires. 0 means the entry is spent.
std::size_t XmlPullReader::readSource(char *to, std::size_t capacity)
{
    if (!m_utf16)
        return m_entry.read(to, capacity);
    // Reading goes on until there are converted bytes to give or the entry ends.
    while (m_convertedPos == m_converted.size()) {
        char raw[kChunkBytes / 4];
        const std::size_t got = m_entry.read(raw, sizeof raw);
        if (got == 0)
            return 0;
        m_converted = QString(m_utf16->decode(QByteArrayView(raw, static_cast<qsizetype>(got)))).toUtf8();
        m_convertedPos = 0;
    }
    const auto count = std::min<std::size_t>(capacity, static_cast<std::size_t>(m_converted.size() - m_convertedPos));
    std::memcpy(to, m_converted.constData() + m_convertedPos, count);
    m_convertedPos += static_cast<qsizetype>(count);
    return count;
}

// Keeps the unread bytes, moved to the front, and reads more behind them; the buffer grows
// when one piece of markup or text fills it. False when the part has nothing more.
bool XmlPullReader::refill()
{
    if (m_sourceDone)
        return false;
    // m_base grows by what is dropped, so offsetOf still gives positions in the whole stream. With
    // m_base 0 and m_pos 100, buffer index 0 afterwards is offset 100.
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_base += m_pos;
        m_end -= m_pos;
        m_pos = 0;
    }
    // A buffer full of unread bytes means one token is longer than the buffer, and doubling lets
    // it fit in the end.
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const std::size_t got = readSource(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got == 0) {
        m_sourceDone = true;
        return false;
    }
    m_end += got;
    return true;
}

XmlPullReader::Event XmlPullReader::next()
{
    // The pop for an end tag is deferred to the following call, so the end event itself still
    // reports the element's depth.
    if (m_event == Event::EndElement)
        --m_openCount;
    // A self-closing tag gave its start event on the last call. Its end comes now, without
    // reading.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_event = Event::EndElement;
        return m_event;
    }
    for (;;) {
        if (m_pos == m_end && !refill())
            return finish();
        const char *from = m_buffer.data() + m_pos;
        const char *end = m_buffer.data() + m_end;
        if (*from != '<') {
            const char *open = from;
            bool decode = false;
            for (; open != end && *open != '<'; ++open)
                decode = decode || needsDecoding(*open, false);
            if (open == end) {
                // The text runs to the end of what was read: read on, unless the part ends
                // here. Refilling moves the bytes, so the text is found again.
                if (refill())
                    continue;
                // refill may have moved the bytes, so the text is located again and scanned for
                // decoding as a whole.
                from = m_buffer.data() + m_pos;
                open = m_buffer.data() + m_end;
                decode = std::any_of(from, open, [](char c) { return needsDecoding(c, false); });
            }
            const std::string_view raw(from, static_cast<std::size_t>(open - from));
            m_pos = static_cast<std::size_t>(open - m_buffer.data());
            // At the top level, between elements, only blanks are allowed, and they give no event.
            if (m_openCount == 0) {
                if (std::any_of(raw.begin(), raw.end(), [](char c) { return !isBlank(c); }))
                    failXml("text outside the document element", from);
                continue;
            }
            setText(raw, decode, true);
            return m_event;
        }
        switch (readMarkup(from, end)) {
        // Once more bytes are in, the tag is parsed again from its '<', so nothing partial is
        // kept.
        case Markup::Incomplete:
            if (!refill())
                failXml("the part ends inside a tag", m_buffer.data() + m_end);
            continue;
        case Markup::Skipped:
            continue;
        case Markup::Found:
            return m_event;
        }
    }
}

XmlPullReader::Markup XmlPullReader::readMarkup(const char *from, const char *end)
{
    // Two bytes are needed to tell an end tag, special markup and a start tag apart.
    if (end - from < 2)
        return Markup::Incomplete;
    if (from[1] == '/')
        return readEndTag(from, end);
    if (from[1] == '?' || from[1] == '!')
        return readSpecial(from, end);
    return readStartTag(from, end);
}

XmlPullReader::Markup XmlPullReader::readStartTag(const char *from, const char *end)
{
    const char *at = from + 1;
    const char *local = at; // after the namespace prefix
    for (; at != end && !isNameEnd(*at); ++at) {
        if (*at == ':')
            local = at + 1;
    }
    // A name that runs to the end of the buffer is incomplete. So is every later scan that reaches
    // end.
    if (at == end)
        return Markup::Incomplete;
    if (at == from + 1)
        failXml("error parsing start element tag", from);
    const std::string_view name(from + 1, static_cast<std::size_t>(at - from - 1));
    const std::string_view localName(local, static_cast<std::size_t>(at - local));
    m_attributes.clear();
    bool empty = false;
    for (;;) {
        // Kept in order to demand a blank before each attribute. In <a x="1"y="2">, the y follows
        // no blank and fails.
        const char *blank = at;
        at = skipBlanks(at, end);
        if (at == end)
            return Markup::Incomplete;
        if (*at == '>') {
            ++at;
            break;
        }
        if (*at == '/') {
            if (end - at < 2)
                return Markup::Incomplete;
            if (at[1] != '>')
                failXml("error parsing start element tag", at);
            at += 2;
            empty = true;
            break;
        }
        const char *nameStart = at;
        while (at != end && !isNameEnd(*at))
            ++at;
        if (at == end)
            return Markup::Incomplete;
        if (at == nameStart || blank == nameStart)
            failXml("error parsing attribute", at);
        const std::string_view attributeName(nameStart, static_cast<std::size_t>(at - nameStart));
        at = skipBlanks(at, end);
        if (at != end && *at != '=')
            failXml("error parsing attribute", at);
        at = at == end ? end : skipBlanks(at + 1, end);
        if (at == end)
            return Markup::Incomplete;
        if (*at != '"' && *at != '\'')
            failXml("error parsing attribute", at);
        const char quote = *at;
        const char *valueStart = at + 1;
        const char *valueEnd = valueStart;
        bool decode = false;
        // A '<' ends the scan, so an unclosed value is reported rather than swallowing the tags
        // that follow.
        for (; valueEnd != end && *valueEnd != quote && *valueEnd != '<'; ++valueEnd)
            decode = decode || needsDecoding(*valueEnd, true);
        if (valueEnd == end)
            return Markup::Incomplete;
        if (*valueEnd == '<')
            failXml("error parsing attribute", valueEnd);
        const std::string_view value(valueStart, static_cast<std::size_t>(valueEnd - valueStart));
        if (m_attributes.size() == kMaxAttributes)
            fail(QStringLiteral("the part holds more than the reader allows"));
        m_attributes.push_back({attributeName, value, decode});
        at = valueEnd + 1;
    }

    // Sized before any value points into it: growing it later would move the short values
    // that live inside their strings, and the views of earlier attributes would dangle.
    if (m_decodedValues.size() < m_attributes.size())
        m_decodedValues.resize(m_attributes.size());
    // Only values that hold a reference or a blank to normalise are decoded. The rest stay views
    // into the buffer.
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        if (!m_attributes[i].decode)
            continue;
        decodeInto(m_attributes[i].value, true, m_decodedValues[i]);
        m_attributes[i].value = m_decodedValues[i];
    }
    if (m_openCount == kMaxDepth)
        fail(QStringLiteral("the part holds more than the reader allows"));
    // Names are copied, since the buffer moves. Their strings are reused, so deep parts do not
    // allocate for each tag.
    if (m_openCount == m_open.size())
        m_open.emplace_back(name);
    else
        m_open[m_openCount].assign(name);
    ++m_openCount;
    m_sawElement = true;
    m_localName = localName;
    // A start event's depth counts the element itself: the document element is at 1.
    m_depth = static_cast<int>(m_openCount);
    m_pendingEnd = empty;
    m_event = Event::StartElement;
    m_pos = static_cast<std::size_t>(at - m_buffer.data());
    return Markup::Found;
}

XmlPullReader::Markup XmlPullReader::readEndTag(const char *from, const char *end)
{
    const char *close = findChar(from + 2, end, '>');
    if (close == end)
        return Markup::Incomplete;
    const char *nameEnd = from + 2;
    const char *local = nameEnd; // after the namespace prefix
    for (; nameEnd != close && !isBlank(*nameEnd); ++nameEnd) {
        if (*nameEnd == ':')
            local = nameEnd + 1;
    }
    const std::string_view name(from + 2, static_cast<std::size_t>(nameEnd - from - 2));
    if (name.empty() || skipBlanks(nameEnd, close) != close)
        failXml("error parsing end element tag", from);
    // Full names, prefix included, are compared against the innermost open element.
    if (m_openCount == 0 || m_open[m_openCount - 1] != name)
        failXml("start-end tags mismatch", from);
    m_localName = std::string_view(local, static_cast<std::size_t>(nameEnd - local));
    m_depth = static_cast<int>(m_openCount);
    m_event = Event::EndElement;
    m_pos = static_cast<std::size_t>(close + 1 - m_buffer.data());
    return Markup::Found;
}

// Comments, processing instructions, the declaration, the document type and CDATA sections.
XmlPullReader::Markup XmlPullReader::readSpecial(const char *from, const char *end)
{
    // At most 9 bytes, the length of "<![CDATA[", are enough to tell the kinds apart.
    const std::string_view head(from, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - from, 9)));
    const char *close = nullptr;
    if (from[1] == '?') {
        close = findText(from + 2, end, "?>");
        if (close == nullptr)
            return Markup::Incomplete;
        m_pos = static_cast<std::size_t>(close + 2 - m_buffer.data());
        return Markup::Skipped;
    }
    // Four bytes are enough to tell a comment. A head that could still grow into "<![CDATA[" waits
    // for more bytes.
    if (head.size() < 4 || (head.size() < 9 && std::string_view("<![CDATA[").starts_with(head)))
        return Markup::Incomplete;
    if (head.starts_with("<!--")) {
        close = findText(from + 4, end, "-->");
        if (close == nullptr)
            return Markup::Incomplete;
        m_pos = static_cast<std::size_t>(close + 3 - m_buffer.data());
        return Markup::Skipped;
    }
    if (head.starts_with("<![CDATA[")) {
        close = findText(from + 9, end, "]]>");
        if (close == nullptr)
            return Markup::Incomplete;
        // CDATA is text and is allowed only inside an element.
        if (m_openCount == 0)
            failXml("error parsing CDATA section", from);
        m_pos = static_cast<std::size_t>(close + 3 - m_buffer.data());
        const std::string_view raw(from + 9, static_cast<std::size_t>(close - from - 9));
        // Only a CR asks for decoding in CDATA, and references are not decoded there.
        setText(raw, raw.find('\r') != std::string_view::npos, false);
        return Markup::Found;
    }
    // A short head that cannot begin "<!DOCTYPE" is markup this reader does not know.
    if (head.size() < 9 && !std::string_view("<!DOCTYPE").starts_with(head))
        failXml("unrecognized tag", from);
    if (head.size() < 9)
        return Markup::Incomplete;
    // A document type may only come before the first element.
    if (!head.starts_with("<!DOCTYPE") || m_sawElement)
        failXml("error parsing document declaration", from);
    // Skipped with its internal subset, whose declarations are never applied.
    int brackets = 0;
    char quote = 0;
    // Brackets and quotes are tracked, so a '>' inside the internal subset or inside a quoted
    // literal does not end the declaration.
    for (const char *at = from + 9; at != end; ++at) {
        if (quote != 0) {
            if (*at == quote)
                quote = 0;
        } else if (*at == '"' || *at == '\'') {
            quote = *at;
        } else if (*at == '[') {
            ++brackets;
        } else if (*at == ']') {
            --brackets;
        } else if (*at == '>' && brackets <= 0) {
            m_pos = static_cast<std::size_t>(at + 1 - m_buffer.data());
            return Markup::Skipped;
        }
    }
    return Markup::Incomplete;
}

// The text is a view into the buffer, or into m_decodedText when decoding is asked for; the next
// text replaces it. references is false only for CDATA.
void XmlPullReader::setText(std::string_view raw, bool decode, bool references)
{
    if (decode) {
        if (references) {
            decodeInto(raw, false, m_decodedText);
        } else {
            // A CDATA section keeps its ampersands; only its line ends are normalised.
            m_decodedText.clear();
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                    continue;
                m_decodedText += raw[i] == '\r' ? '\n' : raw[i];
            }
        }
        m_text = m_decodedText;
    } else {
        m_text = raw;
    }
    m_depth = static_cast<int>(m_openCount);
    m_event = Event::Text;
}

// Reached when the source is spent: every element must be closed, and at least one must have been
// seen.
XmlPullReader::Event XmlPullReader::finish()
{
    const char *end = m_buffer.data() + m_end;
    if (m_openCount > 0)
        failXml("the part ends inside an element", end);
    if (!m_sawElement)
        fail(QStringLiteral("the part holds no XML element"));
    // End has depth 0, below any parent, so every nextChild loop stops there.
    m_depth = 0;
    m_event = Event::End;
    return m_event;
}

// Matches the name as written, prefix included, over the attributes of the last start tag. The
// view lasts until the next start tag.
std::optional<std::string_view> XmlPullReader::attribute(std::string_view name) const
{
    for (const Attribute &attribute : m_attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return std::nullopt;
}

// Skips text and deeper elements. With the document element at 1, nextChild(1) returns each
// element at depth 2, and false at the document element's end tag or at the end of the part.
bool XmlPullReader::nextChild(int parentDepth)
{
    for (;;) {
        switch (next()) {
        case Event::StartElement:
            if (m_depth == parentDepth + 1)
                return true;
            break;
        case Event::EndElement:
            if (m_depth <= parentDepth)
                return false;
            break;
        case Event::Text:
            break;
        case Event::End:
            return false;
        }
    }
}

// Gathers only the text directly inside the current element, skipping the text of nested elements,
// and returns at the element's end tag. The returned string is reused by the next call.
const std::string &XmlPullReader::elementText()
{
    m_elementText.clear();
    const int element = m_depth;
    for (;;) {
        switch (next()) {
        case Event::Text:
            if (m_depth == element)
                m_elementText.append(m_text);
            break;
        case Event::EndElement:
            if (m_depth == element)
                return m_elementText;
            break;
        case Event::StartElement:
            break;
        case Event::End:
            return m_elementText;
        }
    }
}

// Drives next to the end, so that finish checks the part closes properly.
void XmlPullReader::readToEnd()
{
    while (next() != Event::End) {
    }
}

// The offset in the stream fed to the buffer, which for UTF-16 entries is the converted UTF-8.
std::uint64_t XmlPullReader::offsetOf(const char *at) const
{
    return m_base + static_cast<std::uint64_t>(at - m_buffer.data());
}

void XmlPullReader::failXml(const char *description, const char *at) const
{
    fail(QStringLiteral("bad XML (") + QString::fromUtf8(description) + QStringLiteral(" at offset ")
         + QString::number(offsetOf(at)) + QLatin1Char(')'));
}

void XmlPullReader::fail(const QString &what) const
{
    throw Error(m_path + QStringLiteral(": ") + QString::fromStdString(m_name)
                + QStringLiteral(": ") + what);
}

} // namespace vesk::workbook
