#pragma once

#include "platform/printing/LineSink.h"

namespace vesk {

// One job on a line sink for the length of a scope: opened on construction, and dropped
// unless close() completed, so that an error part way through a page never leaves the
// sink holding a half-written job.
class PrintJob
{
public:
    explicit PrintJob(LineSink &sink)
        : m_sink(sink)
    {
        m_sink.open();
    }
    ~PrintJob()
    {
        if (!m_closed)
            m_sink.abort();
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    LineSink &sink() { return m_sink; }

    void close()
    {
        m_sink.close();
        m_closed = true;
    }

private:
    LineSink &m_sink;
    bool m_closed = false;
};

} // namespace vesk
