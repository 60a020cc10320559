#pragma once

#include "platform/printing/TextFont.h"

#include <QStringView>

namespace vesk {

// Where a printed page goes, one line of text at a time. A page writer opens the sink (one
// job), writes text that continues the current line, ends lines and closes it; the printer
// channel renders this on paper, a text sink keeps it for comparison.
class LineSink
{
public:
    virtual ~LineSink() = default;

    // Begins one job. Throws vesk::Error when no job can be started.
    virtual void open() = 0;
    // Font for the text written from now on.
    virtual void setFont(const TextFont &font) = 0;
    // Appends text to the current line.
    virtual void write(QStringView text) = 0;
    // Moves to the start of the next line.
    virtual void endLine() = 0;
    // Ends the job. Throws vesk::Error when the job cannot be completed.
    virtual void close() = 0;
    // Drops a job that an error interrupted; safe to call when nothing is open.
    virtual void abort() noexcept = 0;
};

} // namespace vesk
