// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/power_of_ten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace veltara {
namespace {

// The factors are the nearest extended values to their powers: glibc's strtold
// rounds correctly and checks the generated table independently. Scaling 1 by a
// single factor shows each one.
TEST(ScaleByPowerOfTen, FactorsAreTheNearestValues) {
  for (int n : {1, 17, 27, 28, 31, 32, 64, 96, 480, 512, 1024, 4096, 4608}) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, n), std::strtold(text.c_str(), nullptr)) << text;
  }
}

TEST(ScaleByPowerOfTen, AppliesTheThreeFactorsInOrder) {
  // 10^545 = 10^1 · 10^32 · 10^512: three roundings, small factor first.
  const long double expected = (3.0L * 1e1L) * 1e32L * 1e512L;
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, 545), expected);
  EXPECT_EQ(ScaleByPowerOfTen(3.0L, -545), ((3.0L / 1e1L) / 1e32L) / 1e512L);
}

TEST(ScaleByPowerOfTen, ZeroLeavesTheValueUnchanged) { EXPECT_EQ(ScaleByPowerOfTen(12.5L, 0), 12.5L); }

// 10^-5120 and beyond: zero only where the value really underflows. A large
// value divided that far can still be a normal number.
TEST(ScaleByPowerOfTen, LargeDivisionsUnderflowOnlyWhenTheValueDoes) {
  EXPECT_EQ(ScaleByPowerOfTen(1e18L, -5120), 0.0L);
  EXPECT_EQ(ScaleByPowerOfTen(1e4000L, -9000), 0.0L);
  EXPECT_EQ(ScaleByPowerOfTen(1e4000L, -5120), (1e4000L / 1e4608L) / 1e512L);
  EXPECT_NEAR(ScaleByPowerOfTen(1e4000L, -5120) / 1e-1120L, 1.0L, 1e-17L);
  EXPECT_NE(ScaleByPowerOfTen(1e4000L, -5119), 0.0L);
}

}  // namespace
}  // namespace veltara
