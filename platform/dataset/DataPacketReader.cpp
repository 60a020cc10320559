/*
 * Reads an XML data packet into a RecordStore, either streaming a file in pieces or scanning bytes
 * already in memory. Scanner turns the text into tags. When a tag is cut at the end of a piece, it
 * pulls more text from its source and scans that tag again. readPacket then demands the elements
 * in a fixed order: DATAPACKET, METADATA with FIELDS and an optional PARAMS, then ROWDATA with its
 * ROW elements. From these it builds the layout, the properties, the change log and the rows.
 * Every fault is raised as vesk::Error, which read() prefixes with the file's path.
 */
#include "platform/dataset/DataPacketReader.h"

#include "platform/Error.h"
#include "platform/dataset/DataPacketText.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace vesk {

namespace {

// Every fault of the format ends here, so read() can catch one type and add the path to its
// message.
[[noreturn]] void fail(const QString &what)
{
    throw Error(what);
}

struct Attribute
{
    std::string_view name;
    std::string_view value; // raw, references not yet resolved
};

struct Tag
{
    enum Kind { Start, End, Empty };
    Kind kind = Start;
    std::string_view name;
    std::vector<Attribute> attributes;
};

// Walks the elements of a packet one tag at a time. The format has no text content, so
// anything but blanks between tags is an error.
//
// The text comes in pieces from a source, so that a large file never stands in memory
// whole: the scanner holds the tag it is reading and what follows it in the current piece.
// A tag that runs past the end of what is held is read again from its start once more text
// has come; the views of a tag stay valid until the next call of next().
class Scanner
{
public:
    // Fills the buffer with up to `size` bytes; returns how many (0 at the end of the text).
    using Source = std::function<std::size_t(char *buffer, std::size_t size)>;

    // The text is held whole and nothing more will come, so a tag running past its end is reported
    // at once as a cut-short file rather than as a request for more.
    explicit Scanner(std::string_view text)
        : m_text(text)
        , m_atEnd(true)
    {
    }

    // m_text starts empty and m_atEnd false, so the first scan throws NeedMore and the first piece
    // is read through retrying().
    explicit Scanner(Source source)
        : m_source(std::move(source))
    {
    }

    // Set by a byte-order mark or by an encoding declaration of UTF-8 in any letter case, and once
    // true it stays true. It decides how decode() takes the bytes outside references.
    bool utf8 = false;

    void readHeader()
    {
        retrying([this] { scanHeader(); });
    }

    // The next tag; false at the end of the text.
    bool next(Tag &tag)
    {
        bool found = false;
        retrying([&] { found = scanTag(tag); });
        return found;
    }

private:
    static constexpr std::size_t PieceSize = 1 << 20;

    // Thrown when a tag runs past the text held while more is to come.
    struct NeedMore
    {
    };

    // A scan that throws NeedMore may already have moved m_at and filled part of the tag. So both
    // are started over from the tag's start, not resumed, once readMore() has added text.
    template <typename Scan>
    void retrying(Scan scan)
    {
        for (std::size_t start = m_at;; start = m_at) {
            try {
                scan();
                return;
            } catch (const NeedMore &) {
                // readMore() moves the tag's start to the front of the buffer.
                m_at = start;
                readMore();
            }
        }
    }

    // Drops what lies before the current tag and adds at least as much text as is held, so
    // that a long tag is read again only a few times.
    void readMore()
    {
        // Dropping the text already consumed keeps the buffer near one tag plus one piece, however
        // large the file is.
        m_buffer.erase(0, m_at);
        m_at = 0;
        const std::size_t held = m_buffer.size();
        // With 200 bytes held it asks for PieceSize; with a 3 MiB tail held it asks for 3 MiB
        // more. Growing by at least what is held means a long tag is scanned again only a few
        // times.
        const std::size_t wanted = std::max(PieceSize, held);
        m_buffer.resize(held + wanted);
        const std::size_t got = m_source(m_buffer.data() + held, wanted);
        m_buffer.resize(held + got);
        // A read of zero bytes marks the end. From then on ranOut() reports a cut-short file
        // instead of asking for more.
        m_atEnd = got == 0;
        // Resizing may move the buffer, so m_text is pointed at it again and every earlier view
        // into it is stale.
        m_text = m_buffer;
    }

    bool more() const { return m_at < m_text.size(); }

    // Past the end of the text held: more is needed, or the file is cut short.
    [[noreturn]] void ranOut() const
    {
        if (!m_atEnd)
            throw NeedMore();
        fail(QStringLiteral("the file is cut short"));
    }

    std::size_t find(std::string_view what, std::size_t from) const
    {
        const std::size_t at = m_text.find(what, from);
        if (at == std::string_view::npos)
            ranOut();
        return at;
    }

    void scanHeader()
    {
        skipBlanksAtStart();
        // Five bytes are needed to tell whether "<?xml" starts here. With fewer held and more to
        // come, it asks for more rather than deciding on a fragment.
        if (m_text.size() - m_at < 5 && !m_atEnd)
            throw NeedMore();
        // With no declaration nothing is consumed, and bytes are taken one per character unless a
        // byte-order mark said otherwise.
        if (m_text.substr(m_at, 5) != "<?xml")
            return;
        const std::size_t end = find("?>", m_at);
        const std::string_view header = m_text.substr(m_at, end - m_at);
        const std::size_t encoding = header.find("encoding=");
        if (encoding != std::string_view::npos) {
            // If the value after "encoding=" is quoted, it runs up to the matching quote, so
            // encoding="utf-8" gives utf-8 and sets utf8.
            std::string_view value = header.substr(encoding + 9);
            if (!value.empty() && (value[0] == '"' || value[0] == '\''))
                value = value.substr(1, value.find(value[0], 1) - 1);
            utf8 = utf8
                   || QByteArray(value.data(), static_cast<qsizetype>(value.size()))
                              .compare("UTF-8", Qt::CaseInsensitive)
                          == 0;
        }
        // Steps past "?>". The declaration's other attributes are not read.
        m_at = end + 2;
    }

    void skipBlanksAtStart()
    {
        // A byte-order mark says UTF-8 as plainly as a declaration does.
        if (m_text.size() - m_at < 3 && !m_atEnd)
            throw NeedMore();
        // A mark is looked for only at position 0. Anywhere else it is not a blank, and scanTag()
        // fails on it as text between elements.
        if (m_at == 0 && m_text.substr(0, 3) == "\xEF\xBB\xBF") {
            utf8 = true;
            m_at = 3;
        }
        skipBlanks();
    }

    bool scanTag(Tag &tag)
    {
        skipBlanks();
        // Only blanks are left in the text held. Either more is requested or, at the real end,
        // there is no further tag.
        if (!more()) {
            if (!m_atEnd)
                throw NeedMore();
            return false;
        }
        if (m_text[m_at] != '<')
            fail(QStringLiteral("unexpected text between elements"));
        ++m_at;
        tag.attributes.clear();
        tag.kind = Tag::Start;
        if (peek() == '/') {
            ++m_at;
            tag.kind = Tag::End;
        }
        tag.name = readName();
        for (;;) {
            skipBlanks();
            const char c = peek();
            if (c == '>') {
                ++m_at;
                return true;
            }
            // "/>" closes only a start tag, which then becomes empty. An end tag with a '/' falls
            // through and fails as malformed below.
            if (c == '/' && tag.kind == Tag::Start) {
                ++m_at;
                expect('>');
                tag.kind = Tag::Empty;
                return true;
            }
            if (tag.kind == Tag::End)
                fail(QStringLiteral("malformed end tag"));
            Attribute attribute;
            attribute.name = readName();
            skipBlanks();
            expect('=');
            skipBlanks();
            const char quote = peek();
            if (quote != '"' && quote != '\'')
                fail(QStringLiteral("an attribute value without quotes"));
            ++m_at;
            // The value runs to the next quote of the same kind, so the other quote and '>' may
            // appear inside it.
            const std::size_t end = find(std::string_view(&quote, 1), m_at);
            // The value is kept raw. Its references are resolved only when decode() is called on
            // it.
            attribute.value = m_text.substr(m_at, end - m_at);
            m_at = end + 1;
            tag.attributes.push_back(attribute);
        }
    }

    char peek() const
    {
        if (!more())
            ranOut();
        return m_text[m_at];
    }

    void expect(char c)
    {
        if (peek() != c)
            fail(QStringLiteral("malformed element"));
        ++m_at;
    }

    std::string_view readName()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/' || c == '='
                || c == '<')
                break;
            ++m_at;
        }
        // A name cannot end the text. Reaching the end of what is held asks for more or reports a
        // cut-short file, even when the name was already complete.
        if (m_at >= m_text.size())
            ranOut();
        // An empty name, as in "< a" or "<>", is malformed.
        if (m_at == start)
            fail(QStringLiteral("malformed element"));
        return m_text.substr(start, m_at - start);
    }

    void skipBlanks()
    {
        while (m_at < m_text.size()
               && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\r'
                   || m_text[m_at] == '\n'))
            ++m_at;
    }

    Source m_source;
    std::string m_buffer;
    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_atEnd = false;
};

// Element and attribute names are compared and kept as Latin-1. Values go through decode()
// instead.
QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Resolves references and takes the remaining bytes as UTF-8 or Latin-1, by the scanner's
// encoding. A reference that cannot be resolved fails the whole load.
QString decode(const Scanner &scanner, std::string_view raw)
{
    QString out;
    if (!DataPacketText::unescape(raw, scanner.utf8, out))
        fail(QStringLiteral("a broken character reference"));
    return out;
}

void expectTag(Scanner &scanner, Tag &tag, std::string_view name, Tag::Kind kind)
{
    if (!scanner.next(tag))
        fail(QStringLiteral("the file is cut short"));
    if (tag.name != name || tag.kind != kind) {
        const QString what = kind == Tag::End ? QStringLiteral("the end of ") : QString();
        fail(QStringLiteral("expected %1element %2").arg(what, toQString(name)));
    }
}

// Accepts only a nonempty run of decimal digits that fits in unsigned. "12" passes, while "",
// "+1", "-1", " 1" and "1x" all fail with `what` named in the message.
unsigned parseUnsigned(std::string_view text, const QString &what)
{
    unsigned value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        fail(QStringLiteral("%1 is not a number").arg(what));
    return value;
}

// Only attrname, fieldtype and WIDTH are interpreted. Any other attribute is kept in
// extraAttributes, with its name and decoded value, as ColumnDef keeps them.
ColumnDef readField(const Scanner &scanner, const Tag &tag)
{
    ColumnDef column;
    QString type;
    int width = -1;
    for (const Attribute &attribute : tag.attributes) {
        if (attribute.name == "attrname")
            column.name = decode(scanner, attribute.value);
        else if (attribute.name == "fieldtype")
            type = decode(scanner, attribute.value);
        else if (attribute.name == "WIDTH")
            width = static_cast<int>(parseUnsigned(attribute.value, QStringLiteral("a field width")));
        else
            column.extraAttributes.emplace_back(toQString(attribute.name),
                                                decode(scanner, attribute.value));
    }
    if (column.name.isEmpty())
        fail(QStringLiteral("a field without a name"));
    // Only "r8" and "string.uni" are known. A missing fieldtype fails as the unsupported type ''.
    if (type == QLatin1String("r8")) {
        column.type = FieldType::Float;
    } else if (type == QLatin1String("string.uni")) {
        if (width < 0)
            fail(QStringLiteral("the text field '%1' has no width").arg(column.name));
        column.type = FieldType::WideString;
        // WIDTH counts two per character: WIDTH="40" gives a column of 20 characters, and an odd
        // 41 also gives 20.
        column.size = width / 2;
    } else {
        fail(QStringLiteral("the field '%1' has the unsupported type '%2'").arg(column.name, type));
    }
    return column;
}

// The numbers are separated by spaces only, and each three make one entry in ChangeLogEntry's
// field order. For example, "3 1 8 4 0 4" gives {3, 1, Modification} and {4, 0, Insertion}.
// Repeated spaces are skipped, a tab or any other character fails parseUnsigned, and a count not
// divisible by three fails.
std::vector<ChangeLogEntry> readChangeLog(std::string_view text)
{
    std::vector<unsigned> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ')
            ++at;
        if (at > start)
            numbers.push_back(parseUnsigned(text.substr(start, at - start), QStringLiteral("the change log")));
    }
    if (numbers.size() % 3 != 0)
        fail(QStringLiteral("the change log is incomplete"));
    std::vector<ChangeLogEntry> log;
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        log.push_back({static_cast<int>(numbers[i]), static_cast<int>(numbers[i + 1]),
                       static_cast<int>(numbers[i + 2])});
    }
    return log;
}

std::shared_ptr<RecordStore> readPacket(Scanner &scanner);

} // namespace

std::shared_ptr<RecordStore> DataPacketReader::read(const QString &path)
{
    QFile file(path);
    // This failure is thrown outside the try below, so its message is not prefixed twice.
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
    // Read in pieces: the file can be far larger than the table it holds.
    Scanner scanner([&](char *buffer, std::size_t size) {
        // A read error becomes an Error carrying Qt's description, which the catch below prefixes
        // with the path like any format fault.
        const qint64 got = file.read(buffer, static_cast<qint64>(size));
        if (got < 0)
            fail(file.errorString());
        return static_cast<std::size_t>(got);
    });
    // Only vesk::Error is reworded. Other exceptions, such as std::bad_alloc, pass through
    // unchanged.
    try {
        return readPacket(scanner);
    } catch (const Error &error) {
        throw Error(QStringLiteral("Cannot load \"%1\": %2").arg(path, error.message()));
    }
}

std::shared_ptr<RecordStore> DataPacketReader::parse(const QByteArray &bytes)
{
    // The scanner only views the caller's array, which lives for the length of this call. Nothing
    // more can come, so a truncated packet fails at once.
    Scanner scanner(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return readPacket(scanner);
}

namespace {

std::shared_ptr<RecordStore> readPacket(Scanner &scanner)
{
    scanner.readHeader();
    Tag tag;
    // The root's own attributes are not read.
    if (!scanner.next(tag) || tag.name != "DATAPACKET" || tag.kind != Tag::Start)
        fail(QStringLiteral("not a data packet"));
    expectTag(scanner, tag, "METADATA", Tag::Start);
    expectTag(scanner, tag, "FIELDS", Tag::Start);

    Layout layout;
    QHash<QString, int> columnByName;
    // FIELDS may hold only empty FIELD elements, and column names must be unique. columnByName
    // maps each name to its index for the lookup by decoded name in the rows.
    for (;;) {
        if (!scanner.next(tag))
            fail(QStringLiteral("the file is cut short"));
        if (tag.name == "FIELDS" && tag.kind == Tag::End)
            break;
        if (tag.name != "FIELD" || tag.kind != Tag::Empty)
            fail(QStringLiteral("expected element FIELD"));
        ColumnDef column = readField(scanner, tag);
        if (columnByName.contains(column.name))
            fail(QStringLiteral("the field '%1' appears twice").arg(column.name));
        columnByName.insert(column.name, static_cast<int>(layout.size()));
        layout.push_back(std::move(column));
    }

    RecordStore::Properties properties;
    std::vector<ChangeLogEntry> changeLog;
    if (!scanner.next(tag))
        fail(QStringLiteral("the file is cut short"));
    // PARAMS is optional. It may be an empty element, or a start tag followed directly by its end
    // tag. Its attributes are all used before expectTag reads on, because their views point into
    // the scanner's buffer.
    if (tag.name == "PARAMS") {
        for (const Attribute &attribute : tag.attributes) {
            // The change log is parsed from the raw value without decoding. Every other attribute
            // becomes a table property, in file order.
            if (attribute.name == "CHANGE_LOG")
                changeLog = readChangeLog(attribute.value);
            else
                properties.emplace_back(toQString(attribute.name), decode(scanner, attribute.value));
        }
        if (tag.kind == Tag::Start)
            expectTag(scanner, tag, "PARAMS", Tag::End);
        expectTag(scanner, tag, "METADATA", Tag::End);
    } else if (tag.name != "METADATA" || tag.kind != Tag::End) {
        fail(QStringLiteral("expected element PARAMS"));
    }

    auto store = std::make_shared<RecordStore>(layout);
    store->setProperties(std::move(properties));
    expectTag(scanner, tag, "ROWDATA", Tag::Start);
    RecordBuffer buffer;
    // A row names its columns as the writer spells them, escapes and references included.
    const std::vector<std::string> names = [&layout] {
        std::vector<std::string> list;
        for (const ColumnDef &column : layout) {
            std::string name;
            DataPacketText::appendEscaped(name, column.name);
            list.push_back(std::move(name));
        }
        return list;
    }();
    const int columns = static_cast<int>(layout.size());
    for (;;) {
        if (!scanner.next(tag))
            fail(QStringLiteral("the file is cut short"));
        if (tag.name == "ROWDATA" && tag.kind == Tag::End)
            break;
        if (tag.name != "ROW" || tag.kind == Tag::End)
            fail(QStringLiteral("expected element ROW"));
        const bool needsEndTag = tag.kind == Tag::Start;
        store->clearBuffer(buffer);
        unsigned state = 0;
        int guess = 0; // attributes come in column order, so the next column is tried first
        for (const Attribute &attribute : tag.attributes) {
            if (attribute.name == "RowState") {
                state = parseUnsigned(attribute.value, QStringLiteral("a row state"));
                // Flags combine by adding 1, 2, 4 and 8, so 15 is the largest accepted state. A
                // row without RowState is stored with 0.
                if (state > 15)
                    fail(QStringLiteral("a row state out of range"));
                continue;
            }
            int column = -1;
            // The search runs forward only, from the column after the last match. A column that
            // comes earlier falls through to the lookup by decoded name.
            for (int probe = guess; probe < columns; ++probe) {
                if (names[static_cast<std::size_t>(probe)] == attribute.name) {
                    column = probe;
                    break;
                }
            }
            // Out of order, or spelt another way (another writer's references or UTF-8).
            QString name;
            // Decoding the name and looking it up finds a column that the byte comparison missed.
            // A name whose references cannot be resolved is treated like an unknown one.
            if (column < 0 && DataPacketText::unescape(attribute.name, scanner.utf8, name))
                column = columnByName.value(name, -1);
            if (column < 0)
                continue; // a value of no column of the layout carries nothing we can keep
            guess = column + 1;
            const auto slot = static_cast<std::size_t>(store->slotOf(column));
            if (layout[static_cast<std::size_t>(column)].type == FieldType::Float) {
                const std::optional<double> number = DataPacketText::parseNumber(attribute.value);
                // Text that yields no number, such as an empty value, is skipped before its null
                // flag is cleared, so the column stays as clearBuffer() left it.
                if (!number)
                    continue;
                // parseNumber() accepts INF and NAN spellings and turns overflowing text into
                // infinity, and any such value fails the load here. The row number counts from 1
                // over rows already stored, so a fault in the third ROW names row 3.
                if (!std::isfinite(*number)) {
                    fail(QStringLiteral("the value of %1 in row %2 is not a finite number")
                             .arg(layout[static_cast<std::size_t>(column)].name)
                             .arg(store->rowCount() + 1));
                }
                buffer.numbers[slot] = *number;
            } else {
                // Text longer than the column's size is cut to it, one unit shorter where the cut
                // would split a surrogate pair.
                buffer.texts[slot] = cutToColumnSize(decode(scanner, attribute.value),
                                                     layout[static_cast<std::size_t>(column)].size);
            }
            buffer.nulls[static_cast<std::size_t>(column)] = 0;
        }
        // The row is appended even when none of its attributes matched a column. Its state is
        // stored as the row's change flags.
        store->appendStoredRow(buffer, static_cast<std::uint8_t>(state));
        // A ROW written as a start tag must be closed at once: nothing may stand between <ROW ...>
        // and </ROW>.
        if (needsEndTag) {
            Tag end;
            expectTag(scanner, end, "ROW", Tag::End);
        }
    }
    // After the root's end tag only blanks may follow. Anything else fails.
    expectTag(scanner, tag, "DATAPACKET", Tag::End);
    if (scanner.next(tag))
        fail(QStringLiteral("content after the end of the data packet"));
    store->setChangeLog(std::move(changeLog));
    store->finishLoad();
    return store;
}

} // namespace

} // namespace vesk
