#include "engine/NormDrivers.h"

#include "engine/CationProportions.h"
#include "engine/CheckedMath.h"
#include "engine/NormHost.h"
#include "engine/NormRecord.h"
#include "engine/NormSequence.h"
#include "engine/NormState.h"
#include "engine/PrintCipwReport.h"
#include "engine/PrintMesoReport.h"
#include "engine/ReportLabels.h"
#include "engine/SampleRecords.h"
#include "engine/WeightIndices.h"
#include "engine/WeightNorm.h"
#include "tables/TdmVsk.h"

namespace vesk {

namespace {

// What distinguishes the two drivers within the common run.
struct Norm
{
    QString (*statusText)(const NormState &s, const QString &sampleNumber);
    void (*runSteps)(NormState &s);
    QString (*normType)(const NormState &s);
    void (*printPage)(const NormState &s, const QString &sampleNumber, LineSink &printer);
};

QString CipwStatusText(const NormState &s, const QString &sampleNumber)
{
    return QStringLiteral("CIPW-norm :   Item ") + QString::number(s.ItemCounter)
        + QStringLiteral("   Sample ") + sampleNumber + QStringLiteral("  -  ") + s.SampleLabel;
}

QString MesoStatusText(const NormState &s, const QString &sampleNumber)
{
    return QStringLiteral("Meso-norm :   Item ") + QString::number(s.ItemCounter)
        + QStringLiteral("   Sample ") + sampleNumber;
}

QString CipwNormType(const NormState &)
{
    return QStringLiteral("CIPW");
}

QString MesoNormType(const NormState &s)
{
    return s.NormTypeCode == '1' ? QStringLiteral("Meso-px") : QStringLiteral("Meso-hb");
}

const Norm cipwNorm{CipwStatusText, RunCipwSteps, CipwNormType, PrintCipwReport};
const Norm mesoNorm{MesoStatusText, RunMesoSteps, MesoNormType, PrintMesoReport};

// What a run keeps from one sample to the next.
struct Run
{
    const Norm &norm;
    NumberPlaces analysisPlaces;
    NumberPlaces resultPlaces;
};

void AppendNormRecord(const NormState &s, TdmVsk &dm, const Run &run, const QString &sampleNumber)
{
    dm.cdsNormsMin.append();
    dm.cdsNormsMinNORMTYPE.setString(run.norm.normType(s));
    dm.cdsNormsMinSAMPLENUM.setString(sampleNumber);
    WriteNormRecord(s, dm, run.resultPlaces);
    dm.cdsNormsMin.post();
}

void CalculateSample(NormState &s, TdmVsk &dm, NormHost &host, const Run &run,
                     const QString &sampleNumber)
{
    const Norm &norm = run.norm;
    // Only the sample's own arithmetic counts: whatever the window did to show the status
    // text (painting, layout) must not be charged to the sample.
    ClearFloatingPointFaults();

    ReadAnalysis(s, dm, run.analysisPlaces);
    OxidesToCations(s);
    CalcCationRatios(s);
    NormaliseCations(s, dm);
    CalcWeightIndices(s);

    // A sample of 10 wt % or less keeps its TOTAL and cation record but gets no norm.
    if (s.OxideWt.TOTAL <= 10)
        return;

    norm.runSteps(s);
    RunCommonTail(s);
    // Nothing infinite or undefined may reach the result table.
    CheckFloatingPoint();

    AppendNormRecord(s, dm, run, sampleNumber);
    if (host.printResults())
        norm.printPage(s, sampleNumber, host.printer());
}

void RunSample(NormState &s, TdmVsk &dm, NormHost &host, const Run &run)
{
    const Norm &norm = run.norm;
    ClearNormMinerals(s);
    const QString sampleNumber = dm.cdsNormChemSAMPLENUM.toString();
    s.SampleLabel = sampleNumber.left(NormState::SampleLabelCapacity);
    ++s.ItemCounter;
    const bool statusShown = host.showsStatusText();
    if (statusShown)
        host.setStatusText(norm.statusText(s, sampleNumber));
    try {
        CalculateSample(s, dm, host, run, sampleNumber);
    } catch (...) {
        // The error goes on as it came; the status text names the sample it ended the run at.
        if (!statusShown)
            host.setStatusText(norm.statusText(s, sampleNumber));
        throw;
    }
}

void RunNorm(NormState &s, TdmVsk &dm, NormHost &host, const Norm &norm)
{
    s.ItemCounter = 0;
    InitReportLabels(s);
    const Run run{norm, AnalysisPlaces(dm), NormRecordPlaces(dm)};
    for (dm.cdsNormChem.first(); !dm.cdsNormChem.eof(); dm.cdsNormChem.next())
        RunSample(s, dm, host, run);
}

} // namespace

void RunCipwNorm(NormState &s, TdmVsk &dm, NormHost &host)
{
    RunNorm(s, dm, host, cipwNorm);
}

void RunMesoNorm(NormState &s, TdmVsk &dm, NormHost &host)
{
    RunNorm(s, dm, host, mesoNorm);
}

} // namespace vesk
