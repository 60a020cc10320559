/*
 * Keeps each print job as its lines of text, each paired with the font that was set when the line
 * ended, so that output can be compared rather than printed. A job and its current line exist only
 * between open() and close(), and abort() discards them.
 */
#include "platform/printing/TextLineSink.h"

#include "platform/Error.h"

namespace vesk {

void TextLineSink::open()
{
    if (m_open)
        throw Error(QStringLiteral("A print job is already open"));
    m_open = true;
    m_current = Job{};
    m_line.clear();
}

void TextLineSink::setFont(const TextFont &font)
{
    requireOpen();
    m_font = font;
}

void TextLineSink::write(QStringView text)
{
    requireOpen();
    m_line += text;
}

void TextLineSink::endLine()
{
    requireOpen();
    m_current.lines.append(m_line);
    // A line takes the font that is current at its end, so a font set part way through a line
    // applies to all of it.
    m_current.fonts.append(m_font);
    m_line.clear();
}

void TextLineSink::close()
{
    requireOpen();
    // Text after the last line end still belongs to the job.
    if (!m_line.isEmpty())
        endLine();
    // Only closed jobs are kept; an aborted job never reaches m_jobs.
    m_jobs.push_back(std::move(m_current));
    m_current = Job{};
    m_open = false;
}

void TextLineSink::abort() noexcept
{
    m_current = Job{};
    m_line.clear();
    m_open = false;
}

void TextLineSink::requireOpen() const
{
    if (!m_open)
        throw Error(QStringLiteral("The print job is not open"));
}

} // namespace vesk
