#include "platform/workbook/XmlPart.h"

#include "platform/Error.h"
#include "platform/workbook/XmlMemoryBudget.h"

namespace vesk::workbook {

XmlPart::XmlPart(ooxml::ZipArchive &archive, const std::string &name, const QString &path)
    : m_name(name)
    , m_path(path)
    , m_text(archive.read(name))
{
    // A blank-only text element such as <t xml:space="preserve"> </t> is a value and is kept.
    // The text of an element is kept in the element itself rather than in a node of its own,
    // which saves a node for every cell value of a large sheet.
    const unsigned options =
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    const pugi::xml_parse_result result =
        m_document.load_buffer_inplace(m_text.data(), m_text.size(), options, pugi::encoding_auto);
    if (result.status == pugi::status_out_of_memory && XmlMemoryBudget::exhausted())
        fail(QStringLiteral("the part holds more than the reader allows"));
    if (!result) {
        fail(QStringLiteral("bad XML (") + QString::fromUtf8(result.description())
             + QStringLiteral(" at offset ") + QString::number(result.offset) + QLatin1Char(')'));
    }
    if (!root())
        fail(QStringLiteral("the part holds no XML element"));
}

void XmlPart::fail(const QString &what) const
{
    throw Error(m_path + QStringLiteral(": ") + QString::fromStdString(m_name)
                + QStringLiteral(": ") + what);
}

} // namespace vesk::workbook
