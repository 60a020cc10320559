#pragma once

#include <QString>

namespace vesk {

class LineSink;

// What a norm run needs of the window that started it: its status text, its "Print results"
// option and the printer. Keeping the drivers behind this seam lets a whole run be tested and
// benchmarked without a window.
class NormHost
{
public:
    virtual ~NormHost() = default;

    // Replaces the status text; the window may show it only when the run has ended.
    virtual void setStatusText(const QString &text) = 0;

    // Whether the host shows the status text of each sample; one that does not is spared a
    // text built per sample.
    virtual bool showsStatusText() const { return true; }

    // The "Print results" option, read for every sample that gets a norm.
    virtual bool printResults() const = 0;

    // Where the sample pages go while "Print results" is on; every page is one job.
    virtual LineSink &printer() = 0;
};

} // namespace vesk
