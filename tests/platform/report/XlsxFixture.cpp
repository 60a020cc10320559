/*
 * Builds small .xlsx packages for the report tests with libzip and reads parts of them back.
 * writeWorkbook grows the content-types list, the workbook and its relationships as strings while
 * it loops over the sheets, so each sheet's number ties its part name, sheetId and rId together.
 * Every part goes through add(), and nothing reaches the disk until zip_close succeeds.
 * replaceEntry reopens a written archive to overwrite one part, readEntry and hasEntry only
 * inspect parts, and cellsOf turns a worksheet part into cells keyed by their reference.
 */
#include "XlsxFixture.h"

#include <QFile>

#include <pugixml.hpp>
#include <zip.h>

#include <stdexcept>

namespace vesk::report::test {

namespace {

// The SpreadsheetML main namespace, declared on the root of the workbook, worksheet, sst,
// calcChain and styleSheet parts.
const std::string kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the r: prefix on the workbook and worksheet roots and as the base of every
// relationship Type URI.
const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Namespace of the Relationships roots in _rels/.rels and xl/_rels/workbook.xml.rels.
const std::string kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Completed by a part suffix, so "worksheet+xml" gives the full worksheet content type.
const std::string kTypePrefix = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

void add(zip_t *archive, const std::string &name, const std::string &content)
{
    // libzip copies nothing until the archive is closed, so the text is kept alive by a
    // source that frees it.
    auto *copy = static_cast<char *>(malloc(content.size()));
    content.copy(copy, content.size());
    zip_source_t *source = zip_source_buffer(archive, copy, content.size(), 1);
    // ZIP_FL_OVERWRITE lets a name already in the archive be replaced rather than refused, which
    // replaceEntry relies on; a null source and a negative index both throw with the entry name.
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
        throw std::runtime_error("cannot add " + name);
}

// Replaces the three characters that would break element text, so "a<b & c" is written as "a&lt;b
// &amp; c"; every other byte, including those of multi-byte UTF-8, is copied unchanged.
std::string escaped(const std::string &text)
{
    std::string out;
    for (const char ch : text) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return out;
}

} // namespace

void writeWorkbook(const QString &path, const std::vector<FixtureSheet> &sheets,
                   const std::vector<std::string> &sharedStrings, bool withCalcChain)
{
    int error = 0;
    // ZIP_TRUNCATE makes any earlier file at path be replaced rather than added to.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("cannot create fixture");

    // The three growing parts get their closing tags only after the sheet loop and the calcChain
    // branch, because both append elements to them.
    std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + kTypePrefix + "sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + kTypePrefix + "styles+xml\"/>"
                        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + kTypePrefix + "sharedStrings+xml\"/>";
    // The r prefix is declared here so that the r:id on each sheet element resolves to the
    // relationships namespace.
    std::string workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><sheets>";
    // The fixed ids rIdS, rIdT and rIdC cannot collide with the numbered rId1, rId2, … given to
    // the sheets.
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<Relationships xmlns=\"" + kPackageRelNs + "\">"
                       "<Relationship Id=\"rIdS\" Type=\"" + kRelNs + "/styles\" Target=\"styles.xml\"/>"
                       "<Relationship Id=\"rIdT\" Type=\"" + kRelNs + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // One-based, so the second sheet gets sheet2.xml, sheetId 2 and rId2, and its relationship
        // targets worksheets/sheet2.xml.
        const std::string n = std::to_string(i + 1);
        types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + kTypePrefix
                 + "worksheet+xml\"/>";
        workbook += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelNs + "/worksheet\" Target=\"worksheets/sheet"
                + n + ".xml\"/>";
        // The caller's rows go inside sheetData, and afterData follows </sheetData> directly, so
        // elements such as mergeCells land after the cell data.
        add(archive, "xl/worksheets/sheet" + n + ".xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet xmlns=\"" + kMainNs
                + "\" xmlns:r=\"" + kRelNs + "\"><sheetData>" + sheets[i].sheetData + "</sheetData>"
                + sheets[i].afterData + "</worksheet>");
    }
    // The chain is listed both in the content types and in the workbook relationships, so a reader
    // that follows relationships finds it as well.
    if (withCalcChain) {
        types += "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"" + kTypePrefix + "calcChain+xml\"/>";
        rels += "<Relationship Id=\"rIdC\" Type=\"" + kRelNs + "/calcChain\" Target=\"calcChain.xml\"/>";
        add(archive, "xl/calcChain.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><calcChain xmlns=\"" + kMainNs
                + "\"><c r=\"A1\" i=\"1\"/></calcChain>");
    }
    types += "</Types>";
    workbook += "</sheets></workbook>";
    rels += "</Relationships>";
    // count and uniqueCount are both the size of the list, and the strings keep their order, so a
    // cell whose value is 0 refers to the first string; repeated strings are not merged.
    std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns=\"" + kMainNs
                          + "\" count=\"" + std::to_string(sharedStrings.size()) + "\" uniqueCount=\""
                          + std::to_string(sharedStrings.size()) + "\">";
    for (const std::string &text : sharedStrings)
        strings += "<si><t>" + escaped(text) + "</t></si>";
    strings += "</sst>";

    // Entry order here does not matter, since libzip writes every staged source only at zip_close.
    add(archive, "[Content_Types].xml", types);
    add(archive, "_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"" + kPackageRelNs
            + "\"><Relationship Id=\"rId1\" Type=\"" + kRelNs
            + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    add(archive, "xl/workbook.xml", workbook);
    add(archive, "xl/_rels/workbook.xml.rels", rels);
    add(archive, "xl/sharedStrings.xml", strings);
    // cellXfs index 0 is the default format, and index 1 applies built-in number format 2; a cell
    // with s="1" uses the second.
    add(archive, "xl/styles.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><styleSheet xmlns=\"" + kMainNs
            + "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
              "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
              "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/>"
              "<bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" "
              "fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"2\"><xf "
              "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"2\" "
              "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
              "</styleSheet>");
    // On failure, zip_discard releases the handle without writing, and the error is raised.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write fixture");
    }
}

// Opens without ZIP_CREATE, so a missing path throws "not a zip archive". An entry of that name is
// overwritten; otherwise a new one is added. The change reaches the disk only at zip_close.
void replaceEntry(const QString &archivePath, const std::string &entry, const std::string &content)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), 0, &error);
    if (archive == nullptr)
        throw std::runtime_error("not a zip archive");
    add(archive, entry, content);
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write fixture");
    }
}

// Returns the whole uncompressed entry, sized from zip_stat. A missing entry yields an empty
// string rather than an error, so only hasEntry tells a missing entry from an empty one.
std::string readEntry(const QString &archivePath, const std::string &entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        throw std::runtime_error("not a zip archive");
    zip_stat_t stat;
    std::string content;
    if (zip_stat(archive, entry.c_str(), 0, &stat) == 0) {
        content.resize(stat.size);
        zip_file_t *file = zip_fopen(archive, entry.c_str(), 0);
        zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
    }
    // The archive was opened read-only, so discarding it only closes it.
    zip_discard(archive);
    return content;
}

// Unlike readEntry, a path that cannot be opened as an archive counts as having no entry instead
// of throwing.
bool hasEntry(const QString &archivePath, const std::string &entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return false;
    const bool found = zip_name_locate(archive, entry.c_str(), 0) >= 0;
    zip_discard(archive);
    return found;
}

// Only c elements inside worksheet/sheetData/row are visited. A missing attribute or child reads
// as an empty string in pugixml, so <c r="B3" t="s" s="1"><v>0</v></c> becomes cells["B3"] = {"s",
// "1", "0", ""}. A reference that occurs twice keeps the later cell.
std::map<std::string, OutputCell> cellsOf(const std::string &sheetXml)
{
    pugi::xml_document document;
    if (!document.load_string(sheetXml.c_str()))
        throw std::runtime_error("sheet is not well-formed");
    std::map<std::string, OutputCell> cells;
    for (const pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        for (const pugi::xml_node cell : row.children("c")) {
            OutputCell out{cell.attribute("t").value(), cell.attribute("s").value(),
                           cell.child("v").text().get(), cell.child("f").text().get()};
            // An inline string has no v child, so its text is taken from is/t.
            if (out.type == "inlineStr")
                out.value = cell.child("is").child("t").text().get();
            cells[cell.attribute("r").value()] = out;
        }
    }
    return cells;
}

} // namespace vesk::report::test
