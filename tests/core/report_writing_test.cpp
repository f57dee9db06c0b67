// SPDX-License-Identifier: GPL-3.0-or-later
// The sections' one runner (writing::RunCalculation): its result is the
// checked calculation's, step for step, whatever faults where, and it leaves
// no fault flag behind. A small section of its own shows each part of the
// protocol, the checkpoint before a library call that clears the flags too.
#include "core/report_writing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/real.h"

namespace veltara {
namespace {

enum class Step { Sum, Quotient, Root, Complete };

struct Calculation {
  std::array<Real, 3> values{};
  Step reached = Step::Sum;
};

// What a library function may do to the caller's flags: clear them. `after`
// passes through here, so that nothing computed from it comes before.
void ClearTheFlagsAsALibraryMay(Real& after) {
  ForgetArithmeticFaults();
  asm volatile("" : "+m"(after));
}

// a + a, then b ÷ a, then a library call, then √c: an overflow, a division
// by zero and an invalid operation, one in each step.
struct ToySection {
  struct Operands {
    Real a, b, c;
  };
  using Calculation = veltara::Calculation;
  template <class Number, class Checkpoint>
  static void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint) {
    const Number a = in.a, b = in.b;
    const Number sum = a + a;
    out.values[0] = sum.value();
    out.reached = Step::Quotient;
    const Number quotient = b / a;
    out.values[1] = quotient.value();
    checkpoint(sum, quotient);
    Real c = in.c;
    ClearTheFlagsAsALibraryMay(c);
    out.reached = Step::Root;
    out.values[2] = Sqrt(Number(c)).value();
    out.reached = Step::Complete;
  }
};

bool FaultFlagPending() {
  const Real probe = 0;
  return (detail::StatusAfter(probe) & detail::kFaultFlags) != 0;
}

TEST(RunCalculation, EndsAtTheFaultingStepAsTheCheckedRunAndLeavesNoFlag) {
  const Real largest = TextToNumber("1e4932");
  struct Case {
    const char* what;
    ToySection::Operands in;
    Step reached;
  };
  const Case cases[] = {
      {"no fault", {1, 2, 4}, Step::Complete},
      {"overflow in the first step", {largest, 2, 4}, Step::Sum},
      // The flag of the second step would be gone by the end: only the
      // checkpoint before the library call sees it.
      {"division by zero before the library call", {0, 2, 4}, Step::Quotient},
      {"invalid operation after the library call", {1, 2, -4}, Step::Root},
  };
  for (const Case& c : cases) {
    for (const bool pendingBefore : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (pendingBefore ? ", a fault flag pending before" : ""));
      if (pendingBefore) {
        Real zero = 0, one = 1;
        detail::ClearFlagsBefore(one, zero);
        const Real quotient = one / zero;
        ASSERT_NE(detail::StatusAfter(quotient) & detail::kFaultFlags, 0);
      }
      const Calculation calc = writing::RunCalculation<ToySection>(c.in);
      EXPECT_FALSE(FaultFlagPending());
      const Calculation checked = writing::RunStepByStep<ToySection>(c.in);
      EXPECT_FALSE(FaultFlagPending());
      EXPECT_EQ(calc.reached, c.reached);
      EXPECT_EQ(checked.reached, c.reached);
      for (std::size_t step = 0; step < static_cast<std::size_t>(c.reached); ++step) {
        EXPECT_EQ(BitsOf(calc.values[step]).significand, BitsOf(checked.values[step]).significand) << step;
        EXPECT_EQ(BitsOf(calc.values[step]).signAndExponent, BitsOf(checked.values[step]).signAndExponent) << step;
      }
    }
  }
}

}  // namespace
}  // namespace veltara
