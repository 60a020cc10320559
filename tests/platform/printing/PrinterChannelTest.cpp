/*
 * Tests PrinterChannel by printing to PDF files in a temporary folder and reading their text back
 * through test::pdfText and test::visibleLines. The fixture points the channel's QPrinter at
 * page.pdf. Each PrintJob opened on the channel is expected to produce a numbered sibling file
 * (page-1.pdf, page-2.pdf), while the printer keeps reporting the name that was set. Within a job,
 * write adds text to the current line, endLine ends it, and setFont changes the face for what
 * follows. Errors from open, write, endLine and close must surface as Error, and the static
 * helpers resolveFont and numberedFileName are checked on their own.
 */
#include "platform/Error.h"
#include "platform/printing/PrintJob.h"
#include "platform/printing/PrinterChannel.h"
#include "support/PdfText.h"

#include <QFile>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Both fonts are 7-point Courier and differ only in weight: TextFont takes the family, the bold
// flag and the size, as the resolveFont test below bears out.
const TextFont kBoldCourier{QStringLiteral("Courier"), true, 7};
const TextFont kCourier{QStringLiteral("Courier"), false, 7};

class PrinterChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the temporary folder every output path would be unusable, so the test stops here
        // rather than failing later with confusing messages.
        ASSERT_TRUE(m_dir.isValid());
        // PDF output into the temporary folder keeps the tests away from real printers; page.pdf
        // is only the name from which the numbered job files are derived.
        channel.printer().setOutputFormat(QPrinter::PdfFormat);
        channel.printer().setOutputFileName(path(QStringLiteral("page.pdf")));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Prints the lines as one job in plain Courier, ending each with endLine so that each string
    // becomes its own visible line; the job is closed explicitly so its file is complete before
    // the caller reads it.
    void printLines(const QStringList &lines)
    {
        PrintJob job(channel);
        channel.setFont(kCourier);
        for (const QString &line : lines) {
            channel.write(line);
            channel.endLine();
        }
        job.close();
    }

    // Shared by each test and the helpers; tests reach its QPrinter through printer() to change
    // the format, file name or page size.
    PrinterChannel channel;

private:
    QTemporaryDir m_dir;
};

TEST_F(PrinterChannelTest, EachJobWritesItsOwnNumberedPdfWithTheColumnsKept)
{
    {
        // The block ends this PrintJob before the second job starts, so the two jobs never
        // overlap.
        PrintJob job(channel);
        channel.setFont(kBoldCourier);
        channel.endLine();
        // Two writes on one line join with their spaces intact: "          A1 " followed by "
        // A1" leaves nine spaces between the two A1s, keeping the columns across the font change.
        channel.write(u"          A1 ");
        channel.write(u"        A1");
        channel.endLine();
        channel.setFont(kCourier);
        channel.write(u"SiO2          12.50");
        channel.write(u"   -0.00");
        channel.endLine();
        // A line holding only a carriage return shows nothing, like the empty first line: the
        // expected text lists neither of them.
        channel.write(u"\r");
        channel.endLine();
        job.close();
    }
    printLines({QStringLiteral("second job")});

    // The name the user chose is never written itself, only its numbered forms.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("page.pdf"))));
    EXPECT_EQ(test::visibleLines(test::pdfText(path(QStringLiteral("page-1.pdf")))),
              (QStringList{QStringLiteral("          A1         A1"),
                           QStringLiteral("SiO2          12.50   -0.00")}));
    EXPECT_EQ(test::visibleLines(test::pdfText(path(QStringLiteral("page-2.pdf")))),
              QStringList{QStringLiteral("second job")});
    // The set-up dialog goes on showing the name the user chose.
    EXPECT_EQ(channel.printer().outputFileName(), path(QStringLiteral("page.pdf")));
}

TEST_F(PrinterChannelTest, ChoosingAnotherFileStartsItsNumberingAfresh)
{
    printLines({QStringLiteral("one")});
    // Choosing another name restarts the count, so this job writes other-1.pdf and not
    // other-2.pdf.
    channel.printer().setOutputFileName(path(QStringLiteral("other.pdf")));
    printLines({QStringLiteral("two")});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("page-1.pdf"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("other-1.pdf"))));
}

TEST_F(PrinterChannelTest, APageLongerThanTheSheetContinuesOnANewSheetOfTheSameJob)
{
    // An A7 sheet is small enough that sixty 7-point lines cannot fit on one sheet.
    channel.printer().setPageSize(QPageSize(QPageSize::A7));
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    printLines(lines);

    QString text = test::pdfText(path(QStringLiteral("page-1.pdf")));
    // Form feeds in the extracted text mark the sheet breaks; with them removed, all sixty lines
    // must still be there in order, and all of them in page-1.pdf.
    EXPECT_GE(text.count(u'\f'), 2);
    EXPECT_EQ(test::visibleLines(text.remove(u'\f')), lines);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("page-2.pdf"))));
}

TEST_F(PrinterChannelTest, FailuresAreRaisedAsPrinterErrors)
{
    // Without a printer Qt falls back to PDF output with no file, which cannot begin.
    channel.printer().setOutputFileName(QString());
    channel.printer().setOutputFormat(QPrinter::PdfFormat);
    EXPECT_THROW(channel.open(), Error);

    // A file in a folder that does not exist cannot be opened either; this time the message itself
    // is checked.
    channel.printer().setOutputFileName(path(QStringLiteral("missing/folder/page.pdf")));
    try {
        channel.open();
        FAIL() << "opening a file in a missing folder succeeded";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Printer error")));
    }
    // After the failed open, each later call also throws instead of being silently ignored.
    EXPECT_THROW(channel.write(u"text"), Error);
    EXPECT_THROW(channel.endLine(), Error);
    EXPECT_THROW(channel.close(), Error);
}

// Qt leaves a printer whose job could not begin "active", refusing every later setting: the
// printer chosen after such a failure must still take effect, with the settings made before.
TEST_F(PrinterChannelTest, AfterAJobThatCouldNotBeginThePrinterCanBeChosenAndPrints)
{
    // Set before the failure, these two settings must still hold after it.
    channel.printer().setPageSize(QPageSize(QPageSize::A5));
    channel.printer().setPageOrientation(QPageLayout::Landscape);
    channel.printer().setOutputFileName(QString());
    EXPECT_THROW(channel.open(), Error);

    // Checked before the new file name is set, so a printer left Active shows up here rather than
    // as a name that was silently refused.
    EXPECT_NE(channel.printer().printerState(), QPrinter::Active);
    EXPECT_EQ(channel.printer().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(channel.printer().pageLayout().orientation(), QPageLayout::Landscape);
    channel.printer().setOutputFileName(path(QStringLiteral("chosen.pdf")));
    EXPECT_EQ(channel.printer().outputFileName(), path(QStringLiteral("chosen.pdf")));
    printLines({QStringLiteral("printed after all")});
    EXPECT_EQ(test::visibleLines(test::pdfText(path(QStringLiteral("chosen-1.pdf")))),
              QStringList{QStringLiteral("printed after all")});

    // A numbered job file that cannot be written leaves the chosen name, not the numbered one.
    channel.printer().setOutputFileName(path(QStringLiteral("missing/page.pdf")));
    EXPECT_THROW(channel.open(), Error);
    EXPECT_EQ(channel.printer().outputFileName(), path(QStringLiteral("missing/page.pdf")));
}

// The job is destroyed during unwinding without close; its half page must be dropped, yet it still
// uses number 1, since the next job is expected in page-2.pdf.
TEST_F(PrinterChannelTest, AnInterruptedJobIsDroppedAndTheNextOneStillPrints)
{
    try {
        PrintJob job(channel);
        channel.write(u"half a page");
        throw Error(QStringLiteral("interrupted"));
    } catch (const Error &) {
    }
    printLines({QStringLiteral("next")});
    EXPECT_EQ(test::visibleLines(test::pdfText(path(QStringLiteral("page-2.pdf")))),
              QStringList{QStringLiteral("next")});
}

TEST(PrinterChannelFont, RequestedStyleAndSizeOnAFixedPitchFace)
{
    // The second family does not exist, so resolveFont must fall back to a fixed-pitch face while
    // keeping the bold weight and the 7-point size.
    for (const QString &family : {QStringLiteral("Courier"), QStringLiteral("No Such Face Vesk")}) {
        SCOPED_TRACE(family.toStdString());
        const QFont face = PrinterChannel::resolveFont(TextFont{family, true, 7});
        EXPECT_TRUE(QFontInfo(face).fixedPitch());
        EXPECT_TRUE(face.bold());
        EXPECT_EQ(face.pointSize(), 7);
    }
}

TEST(PrinterChannelFileName, JobNumberGoesBeforeTheSuffix)
{
    // The number goes between the base name and the suffix; a dot in a folder name is not a
    // suffix, so "/tmp/a.b/r" with 12 becomes "/tmp/a.b/r-12".
    EXPECT_EQ(PrinterChannel::numberedFileName(QStringLiteral("/tmp/r.pdf"), 3),
              QStringLiteral("/tmp/r-3.pdf"));
    EXPECT_EQ(PrinterChannel::numberedFileName(QStringLiteral("/tmp/a.b/r"), 12),
              QStringLiteral("/tmp/a.b/r-12"));
}

} // namespace
} // namespace vesk
