/*
 * Checks the pull reader on its own: the events it gives, the texts and attribute values it
 * decodes, reading across the pieces a large zipped part is inflated in, and the errors for
 * malformed XML. trace opens the part in a zip written for each case and renders every event until
 * End, so a whole document compares as one string. An exception from the reader passes out of
 * trace to the caller.
 */
#include "WorkbookTestSupport.h"

#include "platform/Error.h"
#include "platform/workbook/WorkbookZipErrors.h"
#include "platform/workbook/XmlPullReader.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vesk::workbook::test {
namespace {

using Event = XmlPullReader::Event;

// The events of a part in a compact form: <name a=value> for a start tag with its attributes
// a and b, </name> for an end tag, "text" for a text, each with its local name.
std::string trace(const QString &path, const std::string &part)
{
    ooxml::ZipArchive archive(path, workbookZipError);
    XmlPullReader reader(archive, part, path);
    std::string out;
    // Any event other than a start or end tag is printed as a quoted text.
    for (Event event = reader.next(); event != Event::End; event = reader.next()) {
        if (event == Event::StartElement) {
            out += '<' + std::string(reader.localName());
            // Only attributes a and b are printed, a first, whatever their order in the tag.
            for (const char *name : {"a", "b"}) {
                if (const auto value = reader.attribute(name))
                    out += ' ' + std::string(name) + '=' + std::string(*value);
            }
            out += '>';
        } else if (event == Event::EndElement) {
            out += "</" + std::string(reader.localName()) + '>';
        } else {
            out += '"' + std::string(reader.text()) + '"';
        }
    }
    return out;
}

TEST(XmlPullReader, GivesElementsAttributesAndDecodedTexts)
{
    struct Case
    {
        const char *name;
        QByteArray xml;
        std::string events;
    };
    QByteArray utf16;
    {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        // A UTF-16LE text with a byte order mark, which the reader must detect and decode; the
        // trace holds UTF-8.
        utf16 = encoder.encode(QStringLiteral("<r a=\"\u00e9\">\u20ac</r>"));
    }
    // The reader skips the UTF-8 BOM, the declaration, a DOCTYPE whose entity value holds >,
    // comments, instructions and the newline after the root. Unknown references and &#0; stay as
    // written. An empty-element tag gives its end event right after its start. In an attribute,
    // the tab and the CR LF each become one blank. In text, CR LF and CR become LF, and CDATA
    // comes as its own text event with its &amp; kept.
    const Case cases[] = {
        {"skipped markup",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"x>\">]><!-- c -->"
         "<r><?pi x?><!-- <c/> --></r><!-- after -->\n",
         "<r></r>"},
        {"prefixes and empty elements", "<x:r b='2'><x:c a=\"1\"/><c></c></x:r>",
         "<r b=2><c a=1></c><c></c></r>"},
        {"references", "<r a=\"x &amp; &#65;&#x42; &bad; &#0;\">&lt;&gt;&quot;&apos;&#x20AC;</r>",
         "<r a=x & AB &bad; &#0;>\"<>\"'\u20ac\"</r>"},
        // Both values decoded in a tag of a fresh reader: the first must outlast the second.
        {"several decoded attributes", "<r a=\"&amp;1\" b=\"&lt;2\"/>", "<r a=&1 b=<2></r>"},
        {"line ends and blanks", "<r a=\"1\t2\r\n3\">a\r\nb\rc <![CDATA[&amp;\r\n<c/>]]></r>",
         "<r a=1 2 3>\"a\nb\nc \"\"&amp;\n<c/>\"</r>"},
        {"blanks around names", "<r  a = \"1\"\n></r >", "<r a=1></r>"},
        {"utf-16", utf16, "<r a=\u00e9>\"\u20ac\"</r>"},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".zip"));
        writeZip(path, {{"part.xml", c.xml}});
        EXPECT_EQ(trace(path, "part.xml"), c.events);
    }
}

// Tags, texts and references that straddle the pieces the part is inflated in, and a text
// longer than any piece.
TEST(XmlPullReader, ReadsAcrossThePiecesOfALargePart)
{
    // 40000 cells, each with an &amp;, push tags, texts and references over piece borders. The
    // 700000-byte text is longer than any piece.
    QByteArray xml = "<r>";
    for (int i = 0; i < 40000; ++i)
        xml += "<c a=\"" + QByteArray::number(i) + "\"><v>" + QByteArray::number(i * 0.5) + "&amp;</v></c>";
    const QByteArray longText(700000, 'x');
    xml += "<t>" + longText + "&lt;</t></r>";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.zip"));
    writeZip(path, {{"part.xml", xml}});

    ooxml::ZipArchive archive(path, workbookZipError);
    XmlPullReader reader(archive, "part.xml", path);
    ASSERT_EQ(reader.next(), Event::StartElement);
    int cells = 0;
    // nextChild(1) steps through the children of the root, and nextChild(2) enters the v of each
    // c. elementText reads up to the element's end, decoding references.
    while (reader.nextChild(1)) {
        if (reader.localName() == "t") {
            EXPECT_EQ(reader.elementText(), longText.toStdString() + "<");
            continue;
        }
        // Attribute a must count up from 0 without a gap, so no cell is lost or read twice at a
        // border.
        ASSERT_EQ(reader.attribute("a"), std::to_string(cells));
        ASSERT_TRUE(reader.nextChild(2));
        ASSERT_EQ(reader.elementText(), QByteArray::number(cells * 0.5).toStdString() + "&");
        ++cells;
    }
    EXPECT_EQ(cells, 40000);
    // Reads on past the last child to the end of the part.
    reader.readToEnd();
}

TEST(XmlPullReader, RefusesXmlThatIsNotWellFormed)
{
    // Each cause is the start of a longer message, hence the unclosed parentheses. Offset 4 is the
    // byte just after "<r/>". The limit cases open <c> 1000 deep and put 1001 attributes in one
    // tag.
    const std::pair<const char *, QByteArray> cases[] = {
        {"bad XML (start-end tags mismatch", "<r><c></r></c>"},
        {"bad XML (the part ends inside an element", "<r><c>"},
        {"bad XML (the part ends inside a tag", "<r><c a=\"1"},
        {"bad XML (the part ends inside a tag", "<r><!-- open"},
        {"bad XML (text outside the document element at offset 4", "<r/>text"},
        {"bad XML (error parsing attribute", "<r a=1/>"},
        {"bad XML (error parsing attribute", "<r a=\"<\"/>"},
        {"bad XML (error parsing attribute", "<r a=\"1\"b=\"2\"/>"},
        {"bad XML (error parsing end element tag", "<r></ r>"},
        {"bad XML (error parsing start element tag", "<r>< c/></r>"},
        {"bad XML (error parsing end element tag", "<r></>"},
        {"bad XML (error parsing document declaration", "<r><!DOCTYPE r></r>"},
        {"the part holds no XML element", "<?xml version=\"1.0\"?>  "},
        // Limits that keep a small file of endless tags from taking memory without bound.
        {"the part holds more than the reader allows", "<r>" + QByteArray("<c>").repeated(1000)},
        {"the part holds more than the reader allows", "<r" + QByteArray(" a=''").repeated(1001) + "/>"},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.zip"));
    for (const auto &[cause, xml] : cases) {
        SCOPED_TRACE(xml.toStdString());
        writeZip(path, {{"part.xml", xml}});
        try {
            trace(path, "part.xml");
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            // Every message starts with the zip's path and the part's name.
            EXPECT_TRUE(error.message().startsWith(path + QStringLiteral(": part.xml: ")))
                << error.what();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(cause))) << error.what();
        }
    }
}

} // namespace
} // namespace vesk::workbook::test
