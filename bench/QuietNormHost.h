#pragma once

// The window's side of a norm run for benchmarks: no status text, no printing.

#include "engine/NormHost.h"
#include "platform/printing/TextLineSink.h"

namespace vesk::bench {

class QuietNormHost : public NormHost
{
public:
    void setStatusText(const QString &) override {}
    bool showsStatusText() const override { return false; }
    bool printResults() const override { return false; }
    LineSink &printer() override { return m_unused; }

private:
    TextLineSink m_unused;
};

} // namespace vesk::bench
