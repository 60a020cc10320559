#include "platform/printing/PrinterChannel.h"

#include "platform/Error.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace vesk {
namespace {

constexpr int kDotsPerInch = 720;

} // namespace

PrinterChannel::PrinterChannel()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

PrinterChannel::~PrinterChannel()
{
    abort();
}

QPrinter &PrinterChannel::printer()
{
    return *m_printer;
}

QFont PrinterChannel::resolveFont(const TextFont &font)
{
    QFont face(font.family);
    if (!QFontInfo(face).fixedPitch())
        face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    face.setPointSize(font.pointSize);
    face.setBold(font.bold);
    return face;
}

QString PrinterChannel::numberedFileName(const QString &chosen, int jobNumber)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    QString stem = chosen;
    if (!suffix.isEmpty())
        stem.chop(suffix.size() + 1);
    QString numbered = stem + u'-' + QString::number(jobNumber);
    if (!suffix.isEmpty())
        numbered += u'.' + suffix;
    return numbered;
}

void PrinterChannel::open()
{
    if (m_painter)
        throw Error(QStringLiteral("A print job is already in progress"));

    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
        const QString chosen = m_printer->outputFileName();
        if (chosen != m_chosenFileName) {
            m_chosenFileName = chosen;
            m_jobNumber = 0;
        }
        ++m_jobNumber;
        m_printer->setOutputFileName(numberedFileName(m_chosenFileName, m_jobNumber));
        m_fileNameNumbered = true;
    }

    // At a multiple of 72 dots per inch a whole-point font has a whole number of dots, so a
    // fixed-pitch face keeps its exact pitch (4.2 pt for Courier 7 pt) across the line.
    m_printer->setResolution(kDotsPerInch);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get())) {
        const QString target = m_printer->outputFormat() == QPrinter::PdfFormat
                                   ? m_printer->outputFileName()
                                   : m_printer->printerName();
        replaceStuckPrinter();
        if (target.isEmpty())
            throw Error(QStringLiteral("Printer error: no printer is available. "
                                       "Choose a printer with Printer setup."));
        throw Error(QStringLiteral("Printer error: unable to print to \"%1\"").arg(target));
    }
    m_painter = std::move(painter);
    m_y = 0.0;
    setFont(TextFont{QStringLiteral("Courier"), false, 10});
    m_x = m_lineStart;
}

void PrinterChannel::setFont(const TextFont &font)
{
    requireOpen();
    m_painter->setFont(resolveFont(font));
    const QFontMetricsF metrics(m_painter->font(), m_painter->device());
    m_lineSpacing = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    // Lines start a quarter character past a whole number of character cells from the edge of
    // the sheet, so that every column sits on the character grid of the face: text taken back
    // out of the output keeps its columns.
    const double pitch = metrics.horizontalAdvance(u'M');
    const double margin =
        m_printer->pageLayout().paintRectPixels(m_printer->resolution()).left();
    const bool atLineStart = m_x == m_lineStart;
    m_lineStart = pitch > 0 ? std::ceil(margin / pitch) * pitch - margin + pitch / 4 : 0.0;
    if (atLineStart)
        m_x = m_lineStart;
}

void PrinterChannel::write(QStringView text)
{
    requireOpen();
    // A carriage return goes back to the start of the line, as on a line printer.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r')
            continue;
        const QStringView piece = text.sliced(start, i - start);
        if (!piece.isEmpty()) {
            startNextSheetIfFull();
            const QString pieceText = piece.toString();
            m_painter->drawText(QPointF(m_x, m_y + m_ascent), pieceText);
            m_x += QFontMetricsF(m_painter->font(), m_painter->device()).horizontalAdvance(pieceText);
        }
        if (i < text.size())
            m_x = m_lineStart;
        start = i + 1;
    }
}

void PrinterChannel::endLine()
{
    requireOpen();
    m_x = m_lineStart;
    m_y += m_lineSpacing;
}

void PrinterChannel::close()
{
    requireOpen();
    const bool finished = m_painter->end();
    m_painter.reset();
    const QString target = m_printer->outputFileName();
    restoreChosenFileName();
    if (!finished)
        throw Error(QStringLiteral("Printer error: the print job could not be completed %1")
                        .arg(target).trimmed());
}

void PrinterChannel::abort() noexcept
{
    if (m_painter) {
        m_printer->abort();
        m_painter->end();
        m_painter.reset();
    }
    restoreChosenFileName();
}

// A printer whose job could not begin stays "active" and refuses every further setting, so
// the set-up dialog could change nothing and no later job could start. A fresh printer with
// the same settings takes its place.
void PrinterChannel::replaceStuckPrinter()
{
    const QPrinter &stuck = *m_printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (stuck.outputFormat() == QPrinter::NativeFormat)
        fresh->setPrinterName(stuck.printerName());
    fresh->setOutputFormat(stuck.outputFormat());
    fresh->setOutputFileName(m_fileNameNumbered ? m_chosenFileName : stuck.outputFileName());
    m_fileNameNumbered = false;
    fresh->setPageLayout(stuck.pageLayout());
    fresh->setFullPage(stuck.fullPage());
    fresh->setCopyCount(stuck.copyCount());
    fresh->setCollateCopies(stuck.collateCopies());
    fresh->setColorMode(stuck.colorMode());
    fresh->setDuplex(stuck.duplex());
    fresh->setPageOrder(stuck.pageOrder());
    fresh->setPaperSource(stuck.paperSource());
    fresh->setDocName(stuck.docName());
    fresh->setCreator(stuck.creator());
    m_printer = std::move(fresh);
}

void PrinterChannel::requireOpen() const
{
    if (!m_painter)
        throw Error(QStringLiteral("Printer error: the printer is not open"));
}

// Text that would run past the foot of the sheet starts a new sheet of the same job; empty
// lines alone never make a sheet.
void PrinterChannel::startNextSheetIfFull()
{
    const double sheetHeight =
        m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    if (m_y <= 0.0 || m_y + m_lineSpacing <= sheetHeight)
        return;
    if (!m_printer->newPage())
        throw Error(QStringLiteral("Printer error: unable to start a new sheet"));
    m_y = 0.0;
}

void PrinterChannel::restoreChosenFileName() noexcept
{
    if (m_fileNameNumbered) {
        m_printer->setOutputFileName(m_chosenFileName);
        m_fileNameNumbered = false;
    }
}

} // namespace vesk
