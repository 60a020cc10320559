/*
 * Loads an xlsx package into WorkbookData. The workbook part is found through the package
 * relationships and parsed as a tree for its date system, sheet list and active tab. The
 * workbook's own relationships then lead to the shared strings, streamed into data.strings, and to
 * the styles, parsed as a tree into one number format per cell format. Each sheet part is then
 * streamed through one XlsxSheetReader, in the order of the sheet list. Shared strings must be
 * read before any sheet: sheets append their own texts behind them, and the count taken in between
 * marks where shared strings end. The budget covers every tree parsed during the load together.
 */
#include "platform/Error.h"
#include "platform/workbook/FormatCatalog.h"
#include "platform/workbook/NumberText.h"
#include "platform/workbook/PackageRelationships.h"
#include "platform/workbook/WorkbookData.h"
#include "platform/workbook/XlsxSheetReader.h"
#include "platform/workbook/XlsxStyles.h"
#include "platform/workbook/XlsxText.h"
#include "platform/workbook/XmlMemoryBudget.h"
#include "platform/workbook/XmlPart.h"
#include "platform/workbook/XmlPullReader.h"
#include "platform/workbook/WorkbookZipErrors.h"

#include <cstring>

namespace vesk::workbook {

namespace {

// What the parsed XML of one workbook may take, all parts held as document trees together
// (the workbook, relationships and styles; worksheets and shared strings stream instead). A
// part of tiny elements takes up to 16 times its text.
constexpr std::uint64_t kXmlMemoryBytes = 2ull << 30;

// A <sheet> of the workbook part: its decoded name and the id of the relationship that leads to
// its part.
struct SheetEntry
{
    QString name;
    std::string relationshipId;
};

// The package's own relationships, those of no source part, name the workbook. Without such a
// relationship the usual path is tried before giving up.
std::string workbookPartName(ooxml::ZipArchive &archive, const QString &path)
{
    const PackageRelationships package(archive, std::string(), path);
    if (const auto *office = package.withType("/officeDocument"))
        return office->part;
    const std::string usual = "xl/workbook.xml";
    if (archive.contains(usual))
        return usual;
    throw Error(path + QStringLiteral(": the file is not a workbook (no workbook part)"));
}

// A missing workbookPr or date1904 reads as an empty value, so date1904 stays false unless the
// attribute is "1" or "true".
void readWorkbookProperties(const XmlPart &workbook, WorkbookData &data)
{
    const pugi::xml_node properties = ooxml::childNamed(workbook.root(), "workbookPr");
    const char *date1904 = properties.attribute("date1904").value();
    data.date1904 = std::strcmp(date1904, "1") == 0 || std::strcmp(date1904, "true") == 0;
}

// A missing, unparsable, negative or huge activeTab gives the first sheet. The bound keeps the
// cast to int exact, and loadXlsx also checks the result against the sheets read.
int activeTab(const XmlPart &workbook)
{
    const pugi::xml_node view = ooxml::childNamed(ooxml::childNamed(workbook.root(), "bookViews"), "workbookView");
    long long tab = 0;
    return parseInteger(view.attribute("activeTab").value(), tab) && tab >= 0 && tab < (1 << 16)
               ? static_cast<int>(tab)
               : 0;
}

// Other children of <sheets> are skipped, and the order kept here becomes the order of
// data.sheets.
std::vector<SheetEntry> sheetEntries(const XmlPart &workbook)
{
    std::vector<SheetEntry> entries;
    const pugi::xml_node sheets = ooxml::childNamed(workbook.root(), "sheets");
    for (pugi::xml_node sheet = sheets.first_child(); sheet; sheet = sheet.next_sibling()) {
        if (ooxml::hasLocalName(sheet, "sheet"))
            entries.push_back({xlsxDecodedText(sheet.attribute("name").value()),
                               ooxml::attributeNamed(sheet, "id").value()});
    }
    if (entries.empty())
        workbook.fail(QStringLiteral("the workbook has no sheets"));
    return entries;
}

void readSharedStrings(ooxml::ZipArchive &archive, const PackageRelationships &relationships,
                       const QString &path, std::vector<QString> &strings)
{
    const auto *shared = relationships.withType("/sharedStrings");
    // No shared strings part is not an error: the list stays empty, and any cell that names a
    // shared string later fails its range check.
    if (shared == nullptr || !archive.contains(shared->part))
        return;
    XmlPullReader part(archive, shared->part, path);
    part.next(); // the document element
    // The items are the children of the document element, which sits at depth 1.
    while (part.nextChild(1)) {
        if (part.localName() == "si")
            strings.push_back(xlsxStringItemText(part));
    }
    part.readToEnd();
}

// Without a styles part the list is empty, so every cell's s attribute is out of range and each
// cell keeps its default format.
std::vector<int> readCellFormats(ooxml::ZipArchive &archive, const PackageRelationships &relationships,
                                 const QString &path, std::vector<QString> &formats)
{
    const auto *styles = relationships.withType("/styles");
    if (styles == nullptr || !archive.contains(styles->part))
        return {};
    FormatCatalog catalog(formats);
    return readXlsxCellFormats(XmlPart(archive, styles->part, path), catalog);
}

} // namespace

WorkbookData loadXlsx(const QString &path)
{
    const XmlMemoryBudget budget(kXmlMemoryBytes);
    ooxml::ZipArchive archive(path, workbookZipError);
    WorkbookData data;
    data.format = FileFormat::Xlsx;

    const std::string workbookName = workbookPartName(archive, path);
    const XmlPart workbook(archive, workbookName, path);
    readWorkbookProperties(workbook, data);
    const std::vector<SheetEntry> entries = sheetEntries(workbook);

    const PackageRelationships relationships(archive, workbookName, path);
    readSharedStrings(archive, relationships, path, data.strings);
    // Everything appended after this count comes from the sheets: inline strings, formula strings,
    // dates kept as text and errors.
    const std::size_t sharedStringCount = data.strings.size();
    const std::vector<int> cellFormats = readCellFormats(archive, relationships, path, data.formats);

    XlsxSheetReader reader(data.strings, sharedStringCount, cellFormats, data.date1904);
    for (const SheetEntry &entry : entries) {
        const auto *target = relationships.withId(entry.relationshipId);
        // fail throws, so target is set from here on.
        if (target == nullptr)
            workbook.fail(QStringLiteral("sheet \"") + entry.name
                          + QStringLiteral("\" has no part in the file"));
        XmlPullReader part(archive, target->part, path);
        data.sheets.push_back(reader.read(part, entry.name));
    }
    const int active = activeTab(workbook);
    // An active tab past the last sheet falls back to the first.
    data.activeSheet = active < static_cast<int>(data.sheets.size()) ? active : 0;
    return data;
}

} // namespace vesk::workbook
