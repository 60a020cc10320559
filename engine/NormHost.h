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

    // Whether the host would show a sample's status text now. One that shows it only now and
    // then is spared a text built for every sample; when a sample ends the run with an error,
    // its text is set all the same, so that the status text names the failing sample.
    virtual bool showsStatusText() const { return true; }

    // The "Print results" option, read for every sample that gets a norm.
    virtual bool printResults() const = 0;

    // Where the sample pages go while "Print results" is on; every page is one job.
    virtual LineSink &printer() = 0;
};

} // namespace vesk
