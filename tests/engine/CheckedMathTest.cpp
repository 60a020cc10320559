/*
 * Tests the checked arithmetic. Divide returns the quotient or throws an Error whose text names
 * the fault. CheckFloatingPoint throws for any flag raised since ClearFloatingPointFaults and
 * clears the flags when it throws. When a fault is already pending, Divide is expected to report
 * that earlier fault instead of its own.
 */
#include "engine/CheckedMath.h"

#include "platform/Error.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <limits>

namespace vesk {
namespace {

TEST(CheckedMath, DivisionFaultsCarryTheirTexts)
{
    const double huge = std::numeric_limits<double>::max();
    struct Case { double a, b; const char *text; };
    // The sign of a zero divisor does not matter. 0 / 0 counts as invalid, not as division by
    // zero, and a NaN dividend is invalid even with a good divisor.
    const Case cases[] = {
        {1.5, 0.0, "Floating point division by zero"},
        {-2.0, -0.0, "Floating point division by zero"},
        {0.0, 0.0, "Invalid floating point operation"},
        {huge, 0.5, "Floating point overflow"},
        {-huge, 1e-10, "Floating point overflow"},
        {std::numeric_limits<double>::quiet_NaN(), 2.0, "Invalid floating point operation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(test::thrownMessage([&] { Divide(c.a, c.b); }), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Divide(1.0, 4.0), 0.25);
    // EXPECT_EQ treats -0.0 as equal to 0.0, so this pins only the value, not the sign.
    EXPECT_EQ(Divide(0.0, -3.0), 0.0);
}

// volatile keeps the compiler from folding the faulty arithmetic away.
TEST(CheckedMath, StickyFlagsNameTheFirstCause)
{
    volatile double huge = std::numeric_limits<double>::max();
    volatile double zero = 0.0;

    ClearFloatingPointFaults();
    EXPECT_NO_THROW(CheckFloatingPoint());

    // Overflow raises the overflow flag, and inf − inf then raises invalid as well. With both
    // pending, the text expected is the overflow one.
    volatile double overflowed = huge * 4.0;
    volatile double nan = overflowed - overflowed; // also raises "invalid"
    (void)nan;
    EXPECT_EQ(test::thrownMessage([&] { CheckFloatingPoint(); }),
              QStringLiteral("Floating point overflow")) << "overflow not reported";
    EXPECT_NO_THROW(CheckFloatingPoint()) << "raising clears the flags";

    volatile double invalid = zero * std::numeric_limits<double>::infinity();
    (void)invalid;
    // After the earlier throw, this invalid operation is the only pending fault.
    EXPECT_THROW(CheckFloatingPoint(), Error);

    // A fault that is cleared before the check is not reported.
    volatile double stale = huge * 2.0;
    (void)stale;
    ClearFloatingPointFaults();
    EXPECT_NO_THROW(CheckFloatingPoint());
}

// A division that fails after earlier arithmetic already faulted reports the earlier fault:
// that is the one that happened first.
TEST(CheckedMath, ADivisionAfterAnEarlierFaultReportsTheEarlierOne)
{
    volatile double huge = std::numeric_limits<double>::max();
    volatile double zero = 0.0;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        double (*earlier)(volatile double &, volatile double &);
        double a, b;
        const char *text;
    };
    const Case cases[] = {
        {"overflow, then division by zero",
         [](volatile double &h, volatile double &) { return h * 4.0; }, 1.0, 0.0,
         "Floating point overflow"},
        {"overflow, then 0 / 0", [](volatile double &h, volatile double &) { return h * 4.0; },
         0.0, 0.0, "Floating point overflow"},
        {"invalid, then division by zero",
         [](volatile double &, volatile double &z) { return z * std::numeric_limits<double>::infinity(); },
         1.0, 0.0, "Invalid floating point operation"},
        {"invalid, then an overflowing quotient",
         [](volatile double &, volatile double &z) { return z * std::numeric_limits<double>::infinity(); },
         std::numeric_limits<double>::max(), 0.5, "Invalid floating point operation"},
        {"overflow carried into the dividend, then divided by zero",
         [](volatile double &h, volatile double &) { return h * 4.0; }, inf, 0.0,
         "Floating point overflow"},
    };
    // Each case clears the flags, runs an earlier operation that faults, then divides. The earlier
    // fault's text is expected, and the flags must be clear again once Divide has thrown.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearFloatingPointFaults();
        // The result is stored in a volatile so the faulting multiplication is really performed.
        volatile double result = c.earlier(huge, zero);
        (void)result;
        EXPECT_EQ(test::thrownMessage([&] { Divide(c.a, c.b); }), QString::fromLatin1(c.text));
        EXPECT_NO_THROW(CheckFloatingPoint()) << "raising clears the flags";
    }
    // Without an earlier fault the division names its own, and a good one is untouched.
    ClearFloatingPointFaults();
    EXPECT_EQ(test::thrownMessage([&] { Divide(1.0, 0.0); }),
              QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(Divide(1.0, 3.0), 1.0 / 3.0);
}

} // namespace
} // namespace vesk
