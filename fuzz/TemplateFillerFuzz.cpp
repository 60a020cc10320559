// libFuzzer target for the template filler: a template is a file the user edits, so any bytes
// must fill or be refused with vesk::Error, never crash, trip a sanitizer or hang. A filled
// sheet must be well-formed XML whose rows stand top to bottom, each once, within the
// 1,048,576 rows of a worksheet, which is what spreadsheet programs insist on. Built by
// scripts/fuzz-template.sh; the seeds' table is "t" with the fields NAME and QZ.
#include "StoredZip.h"
#include "platform/Error.h"
#include "platform/ooxml/LocalNames.h"
#include "platform/report/ReportSource.h"
#include "platform/report/TemplateReport.h"

#include <QFile>

#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Three records: a text with XML's special characters, a null, and numbers a worksheet cannot
// hold.
class FuzzTable : public vesk::report::ReportSource
{
public:
    int fieldCount() const override { return 2; }
    QString fieldName(int field) const override
    {
        return field == 0 ? QStringLiteral("NAME") : QStringLiteral("QZ");
    }
    bool isNumeric(int field) const override { return field == 1; }
    int recordCount() const override { return 3; }
    bool isNull(int record, int field) const override { return record == 1 && field == 0; }
    double number(int record, int) const override
    {
        const double values[] = {1.5, std::nan(""), -HUGE_VAL};
        return values[record];
    }
    QString text(int record, int) const override
    {
        return record == 0 ? QStringLiteral("<a & \"b\">\x01") : QStringLiteral("c");
    }
};

std::string entry(zip_t *archive, zip_int64_t index)
{
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        std::abort();
    std::string content(stat.size, '\0');
    zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr
        || zip_fread(file, content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        std::abort();
    zip_fclose(file);
    return content;
}

std::string entryNamed(zip_t *archive, const char *name)
{
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    return index < 0 ? std::string() : entry(archive, index);
}

// Every worksheet the filler wrote (one that differs from the template's) is well-formed and
// its rows ascend within the sheet.
void checkFilledSheets(const QString &templatePath, const QString &outputPath)
{
    int error = 0;
    zip_t *output = zip_open(QFile::encodeName(outputPath).constData(), ZIP_RDONLY, &error);
    zip_t *input = zip_open(QFile::encodeName(templatePath).constData(), ZIP_RDONLY, &error);
    if (output == nullptr || input == nullptr)
        std::abort();
    for (zip_int64_t i = 0; i < zip_get_num_entries(output, 0); ++i) {
        const char *name = zip_get_name(output, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr || std::string_view(name).find("worksheets/") == std::string_view::npos)
            continue;
        const std::string written = entry(output, i);
        if (written == entryNamed(input, name))
            continue; // a sheet without tags, copied as it stands
        pugi::xml_document sheet;
        if (!sheet.load_buffer(written.data(), written.size()))
            std::abort();
        long long previous = 0;
        const pugi::xml_node rows =
            vesk::ooxml::childNamed(sheet.document_element(), "sheetData");
        for (const pugi::xml_node row : rows.children()) {
            if (!vesk::ooxml::hasLocalName(row, "row"))
                continue;
            const std::string_view text = row.attribute("r").value();
            long long number = 0;
            std::from_chars(text.data(), text.data() + text.size(), number);
            if (number <= previous || number > 1048576)
                std::abort();
            previous = number;
        }
    }
    zip_discard(input);
    zip_discard(output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString templatePath = vesk::fuzz::scratchPath(".xlsx");
    static const QString outputPath = vesk::fuzz::scratchPath("-out.xlsx");
    static const FuzzTable table;
    vesk::fuzz::writeInput(templatePath, data, size, true);
    QFile::remove(outputPath);
    vesk::report::TemplateReport report(true);
    report.addTable(QStringLiteral("t"), table);
    try {
        report.run(templatePath, outputPath);
    } catch (const vesk::Error &) {
        return 0;
    }
    checkFilledSheets(templatePath, outputPath);
    return 0;
}
