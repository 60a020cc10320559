#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace vesk {

class LineSink;
class ReportLine;
struct NormState;

// The printed page of one sample, shared by the CIPW and the Mesonorm page: the frame (one
// print job, Courier 7 pt bold for the opening lines, the sample line, the recalculation
// line, the headings and the closing line) and the body, whose mineral rows below the
// olivine and whose total labels each norm supplies.
class ReportPage
{
public:
    // A mineral row: label entry, weight-norm value, cation-norm value.
    struct Mineral
    {
        int label;
        double weight;
        double cation;
    };

    struct Layout
    {
        QStringView title;                    // the norm's name on the sample line
        Mineral na2oMineral;                  // the mineral beside the Na2O line
        std::span<const Mineral> lowerMinerals; // the rows after the fayalite row
        int salicLabel;
        int femicLabel;
        int totalLabel;
        int wrightLabel;
    };

    ReportPage(const NormState &s, const QString &sampleNumber, const Layout &layout);

    // Prints the page as one job on the printer.
    void print(LineSink &printer) const;

private:
    void printFrameOpening(LineSink &printer) const;
    void printUpperBody(LineSink &printer) const;
    void printLowerMinerals(LineSink &printer) const;
    void printTotalsAndIndices(LineSink &printer) const;

    ReportLine &ratioPair(ReportLine &line, int label, double weight, double cation) const;
    ReportLine &ternary(ReportLine &line, int label, int labelWidth, double first,
                        double second, double third) const;
    ReportLine &indexPair(ReportLine &line, int label, double weight, double cation) const;
    QStringView label(int index) const;

    const NormState &m_s;
    const QString &m_sampleNumber;
    const Layout &m_layout;
};

} // namespace vesk
