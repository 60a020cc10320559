#include "platform/report/TemplateReport.h"

#include "platform/ooxml/ZipArchive.h"
#include "platform/report/DeflatedPart.h"
#include "platform/report/ReplacingZipOutput.h"
#include "platform/report/SheetPlanner.h"
#include "platform/report/SheetStream.h"
#include "platform/report/TemplateErrors.h"
#include "platform/report/TemplatePackage.h"
#include "platform/report/WorkbookParts.h"

#include <QFileInfo>

#include <zip.h>

#include <map>
#include <memory>

namespace vesk::report {

namespace {

struct ArchiveDiscarder
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;
using FilledSheets = std::map<std::string, std::unique_ptr<DeflatedPart>>;

// Fills and compresses every sheet that holds tags. All of it happens before the output is
// opened, so that an error of the template or of a table leaves the output untouched.
FilledSheets fillSheets(const QString &templatePath, ooxml::ZipArchive &templateZip,
                        const TemplatePackage &package, const std::vector<RegisteredTable> &tables)
{
    FilledSheets sheets;
    for (const SheetPart &sheet : package.sheets()) {
        const SheetPlanner planner({templatePath, sheet, package.sharedStrings(), tables});
        std::optional<SheetPlan> plan = planner.plan(templateZip.read(sheet.part));
        if (!plan)
            continue;
        SheetStream stream(std::move(*plan));
        sheets[sheet.part] = std::make_unique<DeflatedPart>(stream);
    }
    return sheets;
}

// Writes the template's parts in their order: filled sheets and changed workbook parts
// replaced, everything else copied as it is.
void writeArchive(const QString &outputPath, const ooxml::ZipArchive &templateZip,
                  const FilledSheets &sheets, const WorkbookParts &parts)
{
    ReplacingZipOutput file(outputPath);
    Archive output(file.openArchive());
    if (!output)
        throw outputUnwritable(outputPath, file.reason(nullptr));
    const auto failed = [&] { return outputUnwritable(outputPath, file.reason(output.get())); };

    for (std::int64_t index = 0; index < templateZip.entryCount(); ++index) {
        const std::string name = templateZip.entryName(index);
        if (parts.isDropped(name))
            continue;
        zip_source_t *source = nullptr;
        const auto sheet = sheets.find(name);
        if (const std::string *replaced = parts.replacement(name)) {
            source = zip_source_buffer(output.get(), replaced->data(), replaced->size(), 0);
        } else if (sheet != sheets.end()) {
            source = sheet->second->makeSource(output.get());
        } else {
            source = zip_source_zip(output.get(), templateZip.handle(),
                                    static_cast<zip_uint64_t>(index), 0, 0, -1);
        }
        if (source == nullptr)
            throw failed();
        if (zip_file_add(output.get(), name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
            zip_source_free(source);
            throw failed();
        }
    }

    // The archive goes to a temporary file beside the output, which replaces the output only
    // when everything has reached the disk.
    if (zip_close(output.get()) != 0)
        throw failed();
    output.release();
}

} // namespace

TemplateReport::TemplateReport(bool allowOverwritingFiles)
    : m_allowOverwritingFiles(allowOverwritingFiles)
{
}

void TemplateReport::addTable(const QString &name, const ReportSource &table)
{
    std::erase_if(m_tables, [&](const RegisteredTable &registered) {
        return registered.hasName(name.toStdString());
    });
    m_tables.emplace_back(name, table);
}

void TemplateReport::run(const QString &templatePath, const QString &outputPath)
{
    if (!m_allowOverwritingFiles && QFileInfo::exists(outputPath))
        throw outputExists(outputPath);
    // Part names are looked up exactly: the filled sheets are written back under the names
    // the workbook gives them, so an entry found only by ignoring case would not be replaced.
    ooxml::ZipArchive templateZip(templatePath, templateZipError, ooxml::ZipLimits{},
                                  ooxml::ZipArchive::NameMatch::Exact);
    const TemplatePackage package(templateZip);
    const FilledSheets sheets = fillSheets(templatePath, templateZip, package, m_tables);
    const WorkbookParts parts = sheets.empty() ? WorkbookParts()
                                               : WorkbookParts::forMovedCells(templateZip, package);
    writeArchive(outputPath, templateZip, sheets, parts);
}

} // namespace vesk::report
