// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// EXPECT_NEAR for the calculation's Real: gtest's own compares doubles, whose
// 53 bits cannot hold the tolerances of a 64-bit significand (1e-17 around 1),
// nor the range of the extended format.

#include <gtest/gtest.h>

#include "core/real.h"

namespace veltara::testing {

// |actual − expected| ≤ tolerance, in Real arithmetic.
inline ::testing::AssertionResult Near(const Real& actual, const Real& expected, const Real& tolerance) {
  if (RawAbs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within "
                                       << ::testing::PrintToString(tolerance) << " of "
                                       << ::testing::PrintToString(expected);
}

}  // namespace veltara::testing
