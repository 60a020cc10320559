// Properties that every run must have, checked over a few thousand seeded random analyses
// spanning ultramafic to silicic rocks with volatiles, a few of them below 10 wt % in all.

#include "NormRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace vesk {
namespace {

using test::Analysis;
using test::NormRun;
using Record = std::map<QString, double>;

// The run assertions below expect more than nine tenths of these samples to get a norm and at
// least one to get none.
constexpr int sampleCount = 2000;

// Gives the same list on every call because the seed is fixed and the draws come in a fixed order;
// changing a range or the draw order changes every later sample and the expected hash below.
std::vector<Analysis> randomAnalyses()
{
    struct Range
    {
        const char *field;
        double low, high;
        // When set, the field is left out of about half the analyses and stays empty in the table.
        bool oftenAbsent;
    };
    const Range ranges[] = {
        {"SIO2", 35, 78, false}, {"TIO2", 0, 3, false},    {"ZRO2", 0, 0.1, true},
        {"AL2O3", 5, 22, false}, {"CR2O3", 0, 0.2, true},  {"FE2O3", 0, 6, false},
        {"FEO", 0, 12, false},   {"MNO", 0, 0.3, true},    {"NIO", 0, 0.05, true},
        {"MGO", 0, 25, false},   {"CAO", 0, 18, false},    {"SRO", 0, 0.3, true},
        {"BAO", 0, 0.3, true},   {"NA2O", 0, 9, false},    {"K2O", 0, 9, false},
        {"P2O5", 0, 2, true},    {"LOI", 0, 5, true},      {"H2OM", 0, 1, true},
        {"SO3", 0, 0.5, true},   {"S", 0, 0.3, true},      {"CL", 0, 0.3, true},
        {"F", 0, 0.5, true},     {"CO2", 0, 5, true},
    };
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Analysis> analyses;
    for (int i = 0; i < sampleCount; ++i) {
        // Dividing by 20 keeps such an analysis at or below 10 wt %: the upper bounds of all
        // ranges add up to 197.85, and 197.85 / 20 is 9.8925. Every other analysis holds at least
        // 35 wt % SiO2.
        const bool traces = unit(random) < 0.02; // a total of 10 wt % or less
        Analysis a;
        for (const Range &r : ranges) {
            // The absence draw comes before the value draw, so it also shifts the random stream.
            if (r.oftenAbsent && unit(random) < 0.5)
                continue;
            const double v = r.low + (r.high - r.low) * unit(random);
            a.push_back({r.field, traces ? v / 20 : v});
        }
        analyses.push_back(a);
    }
    return analyses;
}

QString sampleNumber(int i)
{
    // Pads to four digits, so 7 gives R0007.
    return QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Each row names three result fields that must add up to 100 unless all three are 0.
const char *const triples[][3] = {
    {"QZABORTQZ", "QZABORTAB", "QZABORTOR"},    {"QZABORWTQZ", "QZABORWTAB", "QZABORWTOR"},
    {"QZNEKPTQZ", "QZNEKPTNE", "QZNEKPTKP"},    {"QZNEKPWTQZ", "QZNEKPWTNE", "QZNEKPWTKP"},
    {"ORABANTAN", "ORABANTOR", "ORABANTAB"},    {"ORABANWTAN", "ORABANWTAB", "ORABANWTOR"},
};

// A failed ASSERT here leaves only this helper, so the caller's comparisons still run.
void checkRecord(const Record &r)
{
    for (const auto &[name, v] : r)
        ASSERT_TRUE(std::isfinite(v)) << name.toStdString();
    for (const auto &t : triples) {
        const double a = r.at(QLatin1String(t[0]));
        const double b = r.at(QLatin1String(t[1]));
        const double c = r.at(QLatin1String(t[2]));
        if (a == 0 && b == 0 && c == 0)
            continue;
        EXPECT_NEAR(a + b + c, 100, 1e-9) << t[0];
    }
    EXPECT_NEAR(r.at(QStringLiteral("WTOTAL")), 100, 1e-9);
}

TEST(NormInvariants, RandomAnalysesInEveryNorm)
{
    const std::vector<Analysis> analyses = randomAnalyses();
    NormRun forward;
    NormRun reverse;
    for (int i = 0; i < sampleCount; ++i)
        forward.addSample(sampleNumber(i), analyses[i]);
    for (int i = sampleCount - 1; i >= 0; --i)
        reverse.addSample(sampleNumber(i), analyses[i]);

    const char codes[] = {'0', '1', '2'};
    // Per code, forward gets two runs and reverse one, so forward's result table holds a first-run
    // block and then a second-run block for each code in turn.
    for (const char code : codes) {
        forward.run(code, true);
        forward.run(code, true);
        reverse.run(code, true);
    }

    const auto forwardRecords = forward.resultRecords();
    const auto reverseRecords = reverse.resultRecords();
    const int perRun = reverse.dm.cdsNormsMin.recordCount() / 3;
    ASSERT_GT(perRun, sampleCount * 9 / 10);
    // Trace analyses get no record, so perRun falls below 2000.
    ASSERT_LT(perRun, sampleCount); // some totals are 10 wt % or less
    ASSERT_EQ(static_cast<int>(forwardRecords.size()), 6 * perRun);

    for (int norm = 0; norm < 3; ++norm) {
        SCOPED_TRACE(codes[norm]);
        // With perRun 1960, norm 1 and i 0, the two forward records sit at 3920 and 5880, and the
        // matching reversed record sits at 3919, the end of reverse's second block.
        for (int i = 0; i < perRun; ++i) {
            const Record &first = forwardRecords[static_cast<std::size_t>(2 * norm * perRun + i)];
            const Record &second =
                forwardRecords[static_cast<std::size_t>((2 * norm + 1) * perRun + i)];
            const Record &reversed =
                reverseRecords[static_cast<std::size_t>((norm + 1) * perRun - 1 - i)];
            checkRecord(first);
            // Maps compare with ==, so every value must match exactly, not just closely.
            ASSERT_EQ(first, second) << "record " << i << " of a second run";
            ASSERT_EQ(first, reversed) << "record " << i << " of the run in reverse order";
        }
    }

    // Cation per cents without Cr sum to 100 for every sample, normed or not.
    for (int i = 0; i < sampleCount; ++i) {
        Record cations = forward.cationRecord(i);
        ASSERT_FALSE(cations.empty()) << i;
        double sum = 0;
        for (const auto &[name, v] : cations) {
            if (name != QStringLiteral("CR") && name != QStringLiteral("TOTAL"))
                sum += v;
        }
        EXPECT_NEAR(sum, 100, 1e-9) << i;
    }
}

// The bits of every value a run leaves: result records in table order with their texts and
// nulls, the cation record and TOTAL of every sample, over three norms, samples that share
// a number and a second run. Any change of the table layer or of the arithmetic that moves a
// single bit of a stored value changes the sum.
TEST(NormInvariants, StoredValuesKeepTheirBits)
{
    const std::vector<Analysis> analyses = randomAnalyses();
    NormRun r;
    // Numbers repeat modulo 1500, so samples 1500 to 1999 share the numbers of samples 0 to 499.
    for (int i = 0; i < sampleCount; ++i)
        r.addSample(sampleNumber(i % (sampleCount * 3 / 4)), analyses[static_cast<std::size_t>(i)]);
    r.run('0', false);
    r.run('1', true);
    r.run('2', false);
    r.run('0', true);

    std::uint64_t sum = 14695981039346656037ull;
    // Each byte is xored in and then multiplied, so both the order and the content of the bytes
    // change the sum.
    const auto mix = [&sum](const void *data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            sum ^= static_cast<const unsigned char *>(data)[i];
            sum *= 1099511628211ull;
        }
    };
    const auto mixTable = [&mix](Dataset &table) {
        for (int record = 0; record < table.recordCount(); ++record) {
            for (int f = 0; f < table.fieldCount(); ++f) {
                // The null flag is hashed too, so a null field and a stored 0 give different sums.
                const bool isNull = table.isNullAt(record, f);
                mix(&isNull, sizeof isNull);
                if (table.field(f).type() == FieldType::Float) {
                    const double v = table.doubleAt(record, f);
                    mix(&v, sizeof v);
                } else {
                    const QString text = table.stringAt(record, f);
                    mix(text.utf16(), static_cast<std::size_t>(text.size()) * 2);
                }
            }
        }
    };
    mixTable(r.dm.cdsNormsMin);
    mixTable(r.dm.cdsNormChem);
    // Without its master, the cation table shows all of its records rather than only the one
    // linked to the current sample.
    r.dm.cdsNormsCat.setMasterSource(nullptr);
    mixTable(r.dm.cdsNormsCat);
    // One cation record per distinct number gives 1500 records, not 2000.
    EXPECT_EQ(r.dm.cdsNormsCat.recordCount(), sampleCount * 3 / 4);
    EXPECT_EQ(sum, 2935891411450146403u);
}

} // namespace
} // namespace vesk
