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

namespace {

void RaiseFaultOfFlags(int raised)
{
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

} // namespace

void RaisePendingFloatingPointFault()
{
    RaiseFaultOfFlags(std::fetestexcept(WatchedFloatingPointFlags));
}

void RaiseDivisionFault(double a, double b)
{
    int earlier = std::fetestexcept(WatchedFloatingPointFlags);
    FloatingPointFault own = FloatingPointFault::Overflow;
    if (b == 0) {
        // Nothing was divided: every flag up is an earlier fault's.
        own = a == 0 ? FloatingPointFault::InvalidOperation : FloatingPointFault::DivisionByZero;
    } else if (std::isnan(a / b)) {
        own = FloatingPointFault::InvalidOperation;
    } else if (std::isfinite(a) && std::isfinite(b)) {
        // The quotient of two finite numbers overflowed, which put up the overflow flag
        // itself. (An earlier overflow would be reported with the same text.)
        earlier &= ~FE_OVERFLOW;
    }
    // An operand that is already infinite or NaN comes from an earlier fault, whose flag is up.
    RaiseFaultOfFlags(earlier);
    RaiseFloatingPointFault(own);
}

} // namespace vesk
