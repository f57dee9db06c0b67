// SPDX-License-Identifier: GPL-3.0-or-later
// The rounding of the trigonometry's fixed-point approximations: Ziv's test
// gives up exactly when the error interval reaches a midpoint, and when even
// the wide try gives up the value is still rounded, never dropped.

#include "core/soft_fixed_point.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/soft_hex.h"

namespace veltara {
namespace {

using soft::detail::Approximation;
using soft::detail::RoundAsItStands;
using soft::detail::RoundInTwoTries;
using soft::detail::RoundToNearest;
using testing::Hex;

constexpr std::uint64_t kHalf = 0x8000000000000000ULL;

struct RoundingRow {
  const char* name;
  std::uint64_t high, low;  // v = high:low / 2^128
  int exponent;
  std::uint64_t error;
  bool decided;            // whether Ziv's test may round
  SoftExtended nearest;    // what rounding gives (as it stands, when undecided)
};

void PrintTo(const RoundingRow& row, std::ostream* out) { *out << row.name; }

class FixedPointRounding : public ::testing::TestWithParam<RoundingRow> {};

TEST_P(FixedPointRounding, DecidesOnlyClearOfAMidpoint) {
  const RoundingRow& row = GetParam();
  const Approximation<2> a{{{row.low, row.high}}, row.exponent, row.error};
  SoftExtended rounded;
  EXPECT_EQ(RoundToNearest(a, false, rounded), row.decided);
  if (row.decided) {
    EXPECT_EQ(Hex(rounded), Hex(row.nearest));
  }
  EXPECT_EQ(Hex(RoundAsItStands(a, false)), Hex(row.nearest));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedPointRounding,
    ::testing::Values(
        RoundingRow{"three_quarters_times_two_is_exact", 0xC000000000000000ULL, 0, 1, 64, true,
                    SoftExtended::FromBits(0xC000000000000000ULL, 0x3FFF)},
        RoundingRow{"on_a_midpoint_nothing_is_decided", kHalf, kHalf, 1, 1, false,
                    SoftExtended::FromBits(kHalf + 1, 0x3FFF)},
        RoundingRow{"below_a_midpoint_within_the_error", kHalf, kHalf - 0x10, 1, 64, false,
                    SoftExtended::FromBits(kHalf, 0x3FFF)},
        RoundingRow{"below_a_midpoint_beyond_the_error", kHalf, kHalf - 0x100, 1, 64, true,
                    SoftExtended::FromBits(kHalf, 0x3FFF)},
        RoundingRow{"above_a_midpoint_beyond_the_error", kHalf, kHalf + 0x100, 1, 64, true,
                    SoftExtended::FromBits(kHalf + 1, 0x3FFF)},
        RoundingRow{"all_ones_round_into_the_next_binade", ~0ULL, 0xC000000000000000ULL, 1, 1, true,
                    SoftExtended::FromBits(kHalf, 0x4000)},
        RoundingRow{"leading_zeros_lower_the_exponent", 0x00C0000000000000ULL, 0, 1, 64, true,
                    SoftExtended::FromBits(0xC000000000000000ULL, 0x3FF7)},
        RoundingRow{"an_error_of_half_a_unit_decides_nothing", 0xC000000000000000ULL, 0, 1, kHalf, false,
                    SoftExtended::FromBits(0xC000000000000000ULL, 0x3FFF)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedPointRounding, TheSignIsTheCallersAlone) {
  const Approximation<2> a{{{0, 0xC000000000000000ULL}}, 1, 1};
  SoftExtended rounded;
  ASSERT_TRUE(RoundToNearest(a, true, rounded));
  EXPECT_EQ(Hex(rounded), Hex(SoftExtended::FromBits(0xC000000000000000ULL, 0xBFFF)));
  EXPECT_EQ(Hex(RoundAsItStands(a, true)), Hex(rounded));
}

// The narrow try alone when it decides; the wide one when it does not; and
// when neither decides, the wide value rounded as it stands rather than the
// +0 that an unset result would be.
TEST(FixedPointRounding, TwoTriesFallBackToTheWideValueNeverToZero) {
  const Approximation<2> clear{{{0, 0xC000000000000000ULL}}, 1, 1};
  const Approximation<2> midpoint{{{kHalf, kHalf}}, 1, 1};
  const Approximation<4> wideMidpoint{{{0, 0, kHalf, kHalf}}, 1, 1};
  const Approximation<4> wideClear{{{0, 0x100, kHalf, kHalf}}, 1, 1};

  int wideCalls = 0;
  const auto wideOf = [&wideCalls](const Approximation<4>& a) {
    return [&wideCalls, a] {
      ++wideCalls;
      return a;
    };
  };
  EXPECT_EQ(Hex(RoundInTwoTries([&] { return clear; }, wideOf(wideMidpoint), false)),
            Hex(SoftExtended::FromBits(0xC000000000000000ULL, 0x3FFF)));
  EXPECT_EQ(wideCalls, 0) << "the wide try ran although the narrow one decided";

  EXPECT_EQ(Hex(RoundInTwoTries([&] { return midpoint; }, wideOf(wideClear), false)),
            Hex(SoftExtended::FromBits(kHalf + 1, 0x3FFF)));
  const SoftExtended undecided = RoundInTwoTries([&] { return midpoint; }, wideOf(wideMidpoint), true);
  EXPECT_EQ(Hex(undecided), Hex(SoftExtended::FromBits(kHalf + 1, 0xBFFF)));
  EXPECT_EQ(wideCalls, 2);
}

}  // namespace
}  // namespace veltara
