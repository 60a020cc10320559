#include "engine/CheckedMath.h"

#include "platform/Error.h"

namespace vesk {

void RaiseFloatingPointFault(FloatingPointFault fault)
{
    std::feclearexcept(WatchedFloatingPointFlags);
    switch (fault) {
    case FloatingPointFault::DivisionByZero:
        throw Error(QStringLiteral("Floating point division by zero"));
    case FloatingPointFault::InvalidOperation:
        throw Error(QStringLiteral("Invalid floating point operation"));
    case FloatingPointFault::Overflow:
        break;
    }
    throw Error(QStringLiteral("Floating point overflow"));
}

void RaisePendingFloatingPointFault()
{
    const int raised = std::fetestexcept(WatchedFloatingPointFlags);
    // An infinity from a division or an overflow is what later turns into NaNs, so the
    // first two name the cause when several flags are up.
    if ((raised & FE_DIVBYZERO) != 0) {
        RaiseFloatingPointFault(FloatingPointFault::DivisionByZero);
    }
    if ((raised & FE_OVERFLOW) != 0) {
        RaiseFloatingPointFault(FloatingPointFault::Overflow);
    }
    if ((raised & FE_INVALID) != 0) {
        RaiseFloatingPointFault(FloatingPointFault::InvalidOperation);
    }
}

} // namespace vesk
