#pragma once

#include <cmath>
#include <cfenv>

namespace vesk {

// The engine treats division by zero, invalid operations and overflow as errors that end the
// run, never as infinities or NaNs that could reach a table. Divisions that no guard protects
// go through Divide; all other arithmetic is watched through the sticky IEEE flags: the driver
// clears them before each sample and the steps check them before anything leaves the engine.

enum class FloatingPointFault { DivisionByZero, InvalidOperation, Overflow };

// Throws vesk::Error with the user-visible text of the fault and clears the flags.
[[noreturn]] void RaiseFloatingPointFault(FloatingPointFault fault);

// The fault of a division a / b that has no finite quotient. A fault of earlier arithmetic
// still pending in the flags happened first, so that one is raised; otherwise the division's
// own.
[[noreturn]] void RaiseDivisionFault(double a, double b);

// a / b; raises "Floating point division by zero" (b == 0, a != 0), "Invalid floating point
// operation" (0 / 0, or a NaN result) or "Floating point overflow" (a result beyond the
// double range), unless an earlier fault is pending (see RaiseDivisionFault).
inline double Divide(double a, double b)
{
    if (b == 0) {
        RaiseDivisionFault(a, b);
    }
    const double quotient = a / b;
    if (!std::isfinite(quotient)) {
        RaiseDivisionFault(a, b);
    }
    return quotient;
}

inline constexpr int WatchedFloatingPointFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Forgets faults raised by earlier arithmetic; cheap when there are none.
inline void ClearFloatingPointFaults() noexcept
{
    if (std::fetestexcept(WatchedFloatingPointFlags) != 0) {
        std::feclearexcept(WatchedFloatingPointFlags);
    }
}

// Raises the fault that the arithmetic since the last clear produced, if any.
void RaisePendingFloatingPointFault();

inline void CheckFloatingPoint()
{
    if (std::fetestexcept(WatchedFloatingPointFlags) != 0) {
        RaisePendingFloatingPointFault();
    }
}

} // namespace vesk
