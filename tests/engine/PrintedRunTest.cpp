// A whole norm run with "Print results" on, printed through the real printer channel into PDF
// files: each printed sample is its own job and file, and the text that comes back out of
// each file is the sample's page, line for line.
#include "NormRunFixture.h"

#include "engine/NormDrivers.h"
#include "engine/ReportLabels.h"
#include "platform/printing/PrinterChannel.h"
#include "support/PdfText.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk {
namespace {

class PdfHost : public NormHost
{
public:
    explicit PdfHost(const QString &fileName)
    {
        channel.printer().setOutputFormat(QPrinter::PdfFormat);
        channel.printer().setOutputFileName(fileName);
    }
    void setStatusText(const QString &) override {}
    bool printResults() const override { return true; }
    LineSink &printer() override { return channel; }

    PrinterChannel channel;
};

// Analyses from the shared reference set: the USGS basalt BHVO-2 (certificate values, iron
// split after Le Maitre) and the dacite ACDC0069 of Agostini et al. (2006).
const test::Analysis kBasalt = {
    {"SIO2", 49.9},    {"TIO2", 2.73},   {"ZRO2", 0.0232}, {"AL2O3", 13.5}, {"CR2O3", 0.0409},
    {"FE2O3", 3.8809}, {"FEO", 7.5756},  {"MNO", 0.1666},  {"NIO", 0.0151}, {"MGO", 7.23},
    {"CAO", 11.4},     {"SRO", 0.046},   {"BAO", 0.0145},  {"NA2O", 2.22},  {"K2O", 0.52},
    {"P2O5", 0.27},    {"F", 0.037},
};
const test::Analysis kDacite = {
    {"SIO2", 62.58}, {"TIO2", 0.77}, {"AL2O3", 16.83}, {"FE2O3", 4.0033}, {"FEO", 6.1518},
    {"MNO", 0.12},   {"MGO", 3.44},  {"CAO", 2.46},    {"NA2O", 1.62},    {"K2O", 1.17},
    {"P2O5", 0.17},
};
// Oxide total of 10 wt % or less: no norm and no page.
const test::Analysis kTooLittle = {{"SIO2", 6.0}, {"AL2O3", 4.0}};

TEST(PrintedRun, EachPrintedSampleIsOnePdfHoldingItsPage)
{
    struct Case
    {
        char normTypeCode;
        bool recalcTo100;
    };
    for (const Case c : {Case{'0', false}, Case{'2', true}}) {
        SCOPED_TRACE(c.normTypeCode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());

        // The pages as text, from the same run into a text sink.
        test::NormRun textRun;
        textRun.addSample(QStringLiteral("BHVO-2"), kBasalt);
        textRun.addSample(QStringLiteral("LOW"), kTooLittle);
        textRun.addSample(QStringLiteral("ACDC0069"), kDacite);
        textRun.host.print = true;
        textRun.run(c.normTypeCode, c.recalcTo100);
        const auto &textJobs = textRun.host.pages.jobs();
        ASSERT_EQ(textJobs.size(), 2u);

        test::NormRun pdfRun;
        pdfRun.addSample(QStringLiteral("BHVO-2"), kBasalt);
        pdfRun.addSample(QStringLiteral("LOW"), kTooLittle);
        pdfRun.addSample(QStringLiteral("ACDC0069"), kDacite);
        PdfHost host(dir.filePath(QStringLiteral("pages.pdf")));
        pdfRun.s.NormTypeCode = c.normTypeCode;
        pdfRun.s.RecalcTo100 = c.recalcTo100;
        SetReportHeaders(pdfRun.s);
        if (c.normTypeCode == '0')
            RunCipwNorm(pdfRun.s, pdfRun.dm, host);
        else
            RunMesoNorm(pdfRun.s, pdfRun.dm, host);

        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  (QStringList{QStringLiteral("pages-1.pdf"), QStringLiteral("pages-2.pdf")}));
        for (int job = 0; job < 2; ++job) {
            SCOPED_TRACE(job + 1);
            const QStringList printed = test::visibleLines(test::pdfText(
                dir.filePath(QStringLiteral("pages-%1.pdf").arg(job + 1))));
            const QStringList expected = test::visibleLines(
                textJobs[static_cast<std::size_t>(job)].lines.join(u'\n'));
            EXPECT_EQ(printed, expected);
        }
    }
}

} // namespace
} // namespace vesk
