// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/power_of_ten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "real_near.h"
#include "real_value.h"

namespace veltara {
namespace {

using testing::Near;
using testing::R;

// The factors are the nearest extended values to their powers: glibc's strtold
// rounds correctly and checks the generated table independently. Scaling 1 by a
// single factor shows each one.
TEST(ScaleByPowerOfTen, FactorsAreTheNearestValues) {
  for (int n : {1, 17, 27, 28, 31, 32, 64, 96, 480, 512, 1024, 4096, 4608}) {
    const std::string text = "1e" + std::to_string(n);
    EXPECT_EQ(ScaleByPowerOfTen(Real(1), n), R(std::strtold(text.c_str(), nullptr))) << text;
  }
}

TEST(ScaleByPowerOfTen, AppliesTheThreeFactorsInOrder) {
  // 10^545 = 10^1 · 10^32 · 10^512: three roundings, small factor first.
  const Real expected = (Real(3) * R(1e1L)) * R(1e32L) * R(1e512L);
  EXPECT_EQ(ScaleByPowerOfTen(Real(3), 545), expected);
  EXPECT_EQ(ScaleByPowerOfTen(Real(3), -545), ((Real(3) / R(1e1L)) / R(1e32L)) / R(1e512L));
}

TEST(ScaleByPowerOfTen, ZeroLeavesTheValueUnchanged) { EXPECT_EQ(ScaleByPowerOfTen(R(12.5L), 0), R(12.5L)); }

// 10^-5120 and beyond: zero only where the value really underflows. A large
// value divided that far can still be a normal number.
TEST(ScaleByPowerOfTen, LargeDivisionsUnderflowOnlyWhenTheValueDoes) {
  EXPECT_EQ(ScaleByPowerOfTen(R(1e18L), -5120), Real(0));
  EXPECT_EQ(ScaleByPowerOfTen(R(1e4000L), -9000), Real(0));
  EXPECT_EQ(ScaleByPowerOfTen(R(1e4000L), -5120), (R(1e4000L) / R(1e4608L)) / R(1e512L));
  EXPECT_TRUE(Near(ScaleByPowerOfTen(R(1e4000L), -5120) / R(1e-1120L), Real(1), R(1e-17L)));
  EXPECT_NE(ScaleByPowerOfTen(R(1e4000L), -5119), Real(0));
}

}  // namespace
}  // namespace veltara
