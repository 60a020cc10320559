#pragma once

#include "platform/printing/LineSink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace vesk {

// Keeps what is written as plain text, one entry per closed job, so that pages can be
// compared character for character without a printer.
class TextLineSink : public LineSink
{
public:
    struct Job
    {
        QStringList lines;
        QList<TextFont> fonts; // the font in effect when each line ended
    };

    void open() override;
    void setFont(const TextFont &font) override;
    void write(QStringView text) override;
    void endLine() override;
    void close() override;
    void abort() noexcept override;

    const std::vector<Job> &jobs() const { return m_jobs; }
    bool isOpen() const { return m_open; }

private:
    void requireOpen() const;

    std::vector<Job> m_jobs;
    Job m_current;
    QString m_line;
    TextFont m_font;
    bool m_open = false;
};

} // namespace vesk
