#pragma once

#include "platform/printing/LineSink.h"

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace vesk {

// The printer text channel: every open() begins one print job on the chosen printer, text
// is laid out in lines from the top left of the printable area, and a job longer than the
// sheet continues on a further sheet. The printer starts as the system's default; the
// printer set-up dialog configures printer() in place. When the printer prints to a PDF
// file, each job writes its own file, the chosen name numbered per job ("out.pdf" gives
// "out-1.pdf", "out-2.pdf", ...), so that no job overwrites the one before.
class PrinterChannel : public LineSink
{
public:
    PrinterChannel();
    ~PrinterChannel() override;
    PrinterChannel(const PrinterChannel &) = delete;
    PrinterChannel &operator=(const PrinterChannel &) = delete;

    // The printer that jobs go to; hand it to the printer set-up dialog. A job that could not
    // begin replaces it by a copy of its settings, so ask for it anew each time.
    QPrinter &printer();

    void open() override;
    void setFont(const TextFont &font) override;
    void write(QStringView text) override;
    void endLine() override;
    void close() override;
    void abort() noexcept override;

    // The face that renders a requested font: the named family when it is installed as a
    // fixed-pitch face, otherwise the system's fixed-pitch face, in the requested style
    // and size.
    static QFont resolveFont(const TextFont &font);

    // The file a PDF job writes for the chosen name and the job's number.
    static QString numberedFileName(const QString &chosen, int jobNumber);

private:
    void requireOpen() const;
    void startNextSheetIfFull();
    void restoreChosenFileName() noexcept;
    void replaceStuckPrinter();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_chosenFileName;
    int m_jobNumber = 0;
    bool m_fileNameNumbered = false;
    double m_lineStart = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_lineSpacing = 0.0;
    double m_ascent = 0.0;
};

} // namespace vesk
