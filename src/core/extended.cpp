// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include "core/exceptions.h"

namespace veltara {

namespace detail {

void RaiseFault(std::uint16_t status) {
  ClearFlags();
  // An invalid operation is reported alone; test it first all the same.
  if (status & kInvalidFlag) throw EInvalidOp();
  if (status & kZeroDivideFlag) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace detail

Extended Sqrt(Extended x) {
  Real a = x.value();
  detail::ClearFlagsBefore(a);
  const Real r = RawSqrt(a);
  return detail::Checked(r);
}

Extended Sin(Extended x) { return SineAndCosine(x.value()).sine; }
Extended Cos(Extended x) { return SineAndCosine(x.value()).cosine; }

// The arctangent never faults: any finite x has one.
Extended ArcTan(Extended x) { return RawArcTan(x.value()); }

Extended Abs(Extended x) { return RawAbs(x.value()); }

}  // namespace veltara
