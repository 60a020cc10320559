#pragma once

// Test support for whole norm runs: a data module with an open sample table, a host that
// records what the run shows and prints, and readers for the records a run leaves.

#include "engine/NormHost.h"
#include "engine/NormState.h"
#include "platform/printing/TextLineSink.h"
#include "tables/TdmVsk.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace vesk::test {

class RecordingHost : public NormHost
{
public:
    void setStatusText(const QString &text) override { statusTexts.append(text); }
    // A host that shows only the first sample's text stands for a window that repaints its
    // status bar only now and then.
    bool showsStatusText() const override { return showsEverySample || statusTexts.isEmpty(); }
    bool printResults() const override { return print; }
    LineSink &printer() override { return pages; }

    bool print = false;
    bool showsEverySample = true;
    QStringList statusTexts;
    TextLineSink pages;
};

using Analysis = std::vector<std::pair<const char *, double>>;

// A data module whose sample table is open and empty, with the per-sample results view built
// as at start-up.
struct NormRun
{
    NormRun();

    void addSample(const QString &number, const Analysis &analysis);

    // Runs the norm for the code ('0', '1' or '2') as the Calculate command would.
    void run(char normTypeCode, bool recalcTo100);

    // Every value field of every result record, in table order.
    std::vector<std::map<QString, double>> resultRecords();
    std::map<QString, double> resultRecord(int index);
    QString resultText(int index, const char *field);

    // The cation record and TOTAL of the sample at a position of the sample table.
    std::map<QString, double> cationRecord(int samplePosition);
    double sampleTotal(int samplePosition);

    TdmVsk dm;
    NormState s;
    RecordingHost host;

private:
    std::vector<std::pair<QString, Field>> resultFields;
};

} // namespace vesk::test
