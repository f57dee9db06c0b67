// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended type against hand-worked answers, against MPFR (an
// independent correctly rounded reference) and, on x86-64, against the FPU
// itself in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include "core/soft_check.h"
#include "core/soft_extended.h"

namespace veltara::testing {
// Names the operation in test output.
void PrintTo(SoftOperation operation, std::ostream* out) { *out << NameOf(operation); }
}  // namespace veltara::testing

namespace veltara {
namespace {

using testing::Hex;
using testing::SoftOperation;

// The tables check only these three faults. Inexact lies outside them, so a rounded result such as
// 1/3 still counts as kNoFault.
constexpr std::uint16_t kNoFault = 0;
constexpr std::uint16_t kInvalid = soft::kInvalidFlag;
constexpr std::uint16_t kZeroDivide = soft::kZeroDivideFlag;
constexpr std::uint16_t kOverflow = soft::kOverflowFlag;

// Takes the sign and exponent first, in the order Hex prints them, while FromBits takes the
// significand first. A finite pattern is worth significand × 2^(exponent − 16383 − 63). For
// kThree, 0xC000000000000000 is 3 × 2^62 and exponent 0x4000 gives 2^−62, so the product is 3.
SoftExtended Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(significand, signAndExponent);
}
const SoftExtended kOne = Bits(0x3FFF, 0x8000000000000000);
const SoftExtended kTwo = Bits(0x4000, 0x8000000000000000);
const SoftExtended kThree = Bits(0x4000, 0xC000000000000000);
const SoftExtended kHalf = Bits(0x3FFE, 0x8000000000000000);
const SoftExtended kPlusZero = Bits(0x0000, 0);
const SoftExtended kMinusZero = Bits(0x8000, 0);
const SoftExtended kPlusInfinity = Bits(0x7FFF, 0x8000000000000000);
const SoftExtended kMinusInfinity = Bits(0xFFFF, 0x8000000000000000);
// The highest finite exponent with a full significand, (2^64 − 1) × 2^16320. One unit more would
// be 2^16384, which is out of range.
const SoftExtended kLargest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
const SoftExtended kSmallestNormal = Bits(0x0001, 0x8000000000000000);
// One unit at the bottom of the range, 2^−16445. Exponent field 0 counts as 1, hence 1 − 16383 −
// 63.
const SoftExtended kSmallestDenormal = Bits(0x0000, 1);
// One unit below kSmallestNormal: the integer bit is clear and the 63 bits under it are set.
const SoftExtended kLargestDenormal = Bits(0x0000, 0x7FFFFFFFFFFFFFFF);
// The same value as kSmallestNormal under a second pattern, since exponent field 0 counts as 1.
// Operations return the normal pattern, so the bits can change where the value does not.
const SoftExtended kPseudoDenormal = Bits(0x0000, 0x8000000000000000);  // reads as 2^−16382
// The NaN expected from an invalid operation on numbers or on an unsupported pattern: negative,
// quiet, with no payload bits.
const SoftExtended kIndefinite = Bits(0xFFFF, 0xC000000000000000);
// The low bits 0x123 are a payload, there so that a row can tell this NaN passed through from
// kIndefinite newly made.
const SoftExtended kQuietNaN = Bits(0x7FFF, 0xC000000000000123);
// The quiet bit, 0x4000000000000000, is clear and the payload is not zero. Quieting sets that bit
// and keeps the payload, which gives 0xC000000000000456.
const SoftExtended kSignallingNaN = Bits(0x7FFF, 0x8000000000000456);
// A nonzero exponent without the integer bit is an unsupported pattern, not the number 0.5.
// Arithmetic on it is invalid and IsNaN accepts it.
const SoftExtended kUnnormal = Bits(0x3FFF, 0x4000000000000000);
// The exponent of an infinity but no integer bit, so this is another unsupported pattern and not
// an infinity.
const SoftExtended kPseudoInfinity = Bits(0x7FFF, 0);
// 1 + 2^−63, the next value after 1. Its last bit is odd, so a tie above it rounds up where a tie
// above 1 rounds down.
const SoftExtended kOnePlusUlp = Bits(0x3FFF, 0x8000000000000001);

// Compares patterns, where operator== compares values: == calls +0 and −0 equal and finds a NaN
// unequal even to itself, so it can't check results.
bool SameBits(SoftExtended a, SoftExtended b) {
  return a.significand() == b.significand() && a.signAndExponent() == b.signAndExponent();
}

// ---- hand-worked operations ---------------------------------------------------

struct OperationRow {
  const char* name;
  SoftOperation operation;
  // Square root rows fill y with kOne, which must not affect the answer.
  SoftExtended x, y;  // y unused by the square root
  // Compared bit by bit, so the sign of a zero, a NaN's payload and the choice between two
  // patterns of one value are part of the expected answer.
  SoftExtended result;
  // The exact set of faults: a missing flag fails the row, and so does an extra one.
  std::uint16_t faults;
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in failures instead
// of the struct's raw bytes.
void PrintTo(const OperationRow& row, std::ostream* out) { *out << row.name; }

class SoftOperationGives : public ::testing::TestWithParam<OperationRow> {};

// Runs each row through the software and, on x86-64, through the FPU as well. When both disagree
// with the row in the same way, suspect the row before the arithmetic.
TEST_P(SoftOperationGives, TheWorkedResultAndFaults) {
  const OperationRow& row = GetParam();
  const testing::OracleResult soft = testing::RunSoft(row.operation, row.x, row.y);
  // Comparing the text lets a NaN match itself and prints both patterns when they differ.
  EXPECT_EQ(Hex(soft.value), Hex(row.result));
  EXPECT_EQ(soft.faults, row.faults);
#if defined(__x86_64__)
  // The worked answer is the FPU's too.
  const testing::OracleResult fpu = testing::RunX87(row.operation, row.x, row.y);
  EXPECT_EQ(Hex(fpu.value), Hex(row.result)) << "FPU";
  EXPECT_EQ(fpu.faults, row.faults) << "FPU";
#endif
}

constexpr SoftOperation kAdd = SoftOperation::kAdd, kSubtract = SoftOperation::kSubtract,
                        kMultiply = SoftOperation::kMultiply, kDivide = SoftOperation::kDivide,
                        kSqrt = SoftOperation::kSqrt;

// Ties decide many of these rows. In product_halfway_ties_to_even both factors are 1 + 2^−32, so
// the product is 1 + 2^−31 + 2^−64; the last term is half a unit of 2^−63 and drops, as the lower
// neighbour is even. The addend 0x3FBF is 2^−64, again half a unit: 1 stays and 1 + 2^−63 goes up.
// 0x7FBE is half a unit of kLargest, whose odd last bit sends the tie to infinity. Of two NaNs a
// quiet one beats a signalling one, then the larger significand wins, then the positive sign.
INSTANTIATE_TEST_SUITE_P(
    Table, SoftOperationGives,
    ::testing::Values(
        OperationRow{"one_third_rounds_up", kDivide, kOne, kThree, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), kNoFault},
        OperationRow{"two_thirds_rounds_up", kDivide, kTwo, kThree, Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), kNoFault},
        OperationRow{"zero_over_zero_is_invalid", kDivide, kPlusZero, kMinusZero, kIndefinite, kInvalid},
        OperationRow{"one_over_zero_divides_by_zero", kDivide, kOne, kPlusZero, kPlusInfinity, kZeroDivide},
        OperationRow{"one_over_minus_zero", kDivide, kOne, kMinusZero, kMinusInfinity, kZeroDivide},
        OperationRow{"denormal_over_zero_divides_by_zero", kDivide, kSmallestDenormal, kPlusZero, kPlusInfinity,
                     kZeroDivide},
        OperationRow{"infinity_over_zero_is_no_fault", kDivide, kPlusInfinity, kMinusZero, kMinusInfinity, kNoFault},
        OperationRow{"infinity_over_infinity_is_invalid", kDivide, kPlusInfinity, kMinusInfinity, kIndefinite,
                     kInvalid},
        OperationRow{"one_over_infinity", kDivide, kOne, kMinusInfinity, kMinusZero, kNoFault},
        OperationRow{"largest_over_half_overflows", kDivide, kLargest, kHalf, kPlusInfinity, kOverflow},
        OperationRow{"smallest_denormal_halved_ties_to_zero", kDivide, kSmallestDenormal, kTwo, kPlusZero, kNoFault},
        OperationRow{"three_smallest_denormals_halved_ties_to_even", kDivide, Bits(0x0000, 3), kTwo, Bits(0x0000, 2),
                     kNoFault},
        OperationRow{"largest_times_two_overflows", kMultiply, kLargest, kTwo, kPlusInfinity, kOverflow},
        OperationRow{"minus_largest_times_two_overflows", kMultiply, -kLargest, kTwo, kMinusInfinity, kOverflow},
        OperationRow{"smallest_normals_product_underflows_to_zero", kMultiply, kSmallestNormal, kSmallestNormal,
                     kPlusZero, kNoFault},
        OperationRow{"smallest_normal_times_half_is_a_denormal", kMultiply, kSmallestNormal, kHalf,
                     Bits(0x0000, 0x4000000000000000), kNoFault},
        OperationRow{"zero_times_infinity_is_invalid", kMultiply, kMinusZero, kPlusInfinity, kIndefinite, kInvalid},
        OperationRow{"minus_zero_times_one", kMultiply, kMinusZero, kOne, kMinusZero, kNoFault},
        OperationRow{"product_halfway_ties_to_even", kMultiply, Bits(0x3FFF, 0x8000000080000000),
                     Bits(0x3FFF, 0x8000000080000000), Bits(0x3FFF, 0x8000000100000000), kNoFault},
        OperationRow{"pseudo_denormal_reads_as_smallest_normal", kMultiply, kPseudoDenormal, kOne, kSmallestNormal,
                     kNoFault},
        OperationRow{"plus_zero_plus_minus_zero", kAdd, kPlusZero, kMinusZero, kPlusZero, kNoFault},
        OperationRow{"minus_zero_plus_minus_zero", kAdd, kMinusZero, kMinusZero, kMinusZero, kNoFault},
        OperationRow{"minus_zero_minus_plus_zero", kSubtract, kMinusZero, kPlusZero, kMinusZero, kNoFault},
        OperationRow{"minus_zero_minus_minus_zero", kSubtract, kMinusZero, kMinusZero, kPlusZero, kNoFault},
        OperationRow{"exact_cancellation_is_plus_zero", kSubtract, -kThree, -kThree, kPlusZero, kNoFault},
        OperationRow{"near_cancellation_is_exact", kSubtract, kOnePlusUlp, kOne, Bits(0x3FC0, 0x8000000000000000),
                     kNoFault},
        OperationRow{"halfway_sum_ties_down_to_even", kAdd, kOne, Bits(0x3FBF, 0x8000000000000000), kOne, kNoFault},
        OperationRow{"halfway_sum_ties_up_to_even", kAdd, kOnePlusUlp, Bits(0x3FBF, 0x8000000000000000),
                     Bits(0x3FFF, 0x8000000000000002), kNoFault},
        OperationRow{"just_above_halfway_rounds_up", kAdd, kOne, Bits(0x3FBF, 0x8000000000000001), kOnePlusUlp,
                     kNoFault},
        OperationRow{"halfway_past_the_largest_overflows", kAdd, kLargest, Bits(0x7FBE, 0x8000000000000000),
                     kPlusInfinity, kOverflow},
        OperationRow{"smallest_normal_minus_smallest_denormal", kSubtract, kSmallestNormal, kSmallestDenormal,
                     kLargestDenormal, kNoFault},
        OperationRow{"denormals_sum_to_a_normal", kAdd, Bits(0x0000, 0x4000000000000000),
                     Bits(0x0000, 0x4000000000000000), kSmallestNormal, kNoFault},
        OperationRow{"pseudo_denormal_plus_zero_is_stored_normal", kAdd, kPseudoDenormal, kMinusZero,
                     kSmallestNormal, kNoFault},
        OperationRow{"infinity_minus_infinity_is_invalid", kSubtract, kPlusInfinity, kPlusInfinity, kIndefinite,
                     kInvalid},
        OperationRow{"infinity_plus_largest", kAdd, kMinusInfinity, kLargest, kMinusInfinity, kNoFault},
        OperationRow{"quiet_nan_passes_through", kAdd, kOne, kQuietNaN, kQuietNaN, kNoFault},
        OperationRow{"subtracting_a_nan_keeps_its_sign", kSubtract, kOne, kQuietNaN, kQuietNaN, kNoFault},
        OperationRow{"signalling_nan_is_quieted_and_invalid", kMultiply, kSignallingNaN, kTwo,
                     Bits(0x7FFF, 0xC000000000000456), kInvalid},
        OperationRow{"quiet_nan_beats_a_signalling_one", kAdd, kSignallingNaN, kQuietNaN, kQuietNaN, kInvalid},
        OperationRow{"larger_significand_wins", kDivide, Bits(0xFFFF, 0xC000000000000001),
                     Bits(0x7FFF, 0xC000000000000002), Bits(0x7FFF, 0xC000000000000002), kNoFault},
        OperationRow{"equal_significands_give_the_positive_nan", kAdd, Bits(0xFFFF, 0xC000000000000005),
                     Bits(0x7FFF, 0xC000000000000005), Bits(0x7FFF, 0xC000000000000005), kNoFault},
        OperationRow{"unnormal_is_invalid", kAdd, kUnnormal, kOne, kIndefinite, kInvalid},
        OperationRow{"unsupported_beats_a_nan", kMultiply, kQuietNaN, kPseudoInfinity, kIndefinite, kInvalid},
        OperationRow{"root_of_minus_zero_is_minus_zero", kSqrt, kMinusZero, kOne, kMinusZero, kNoFault},
        OperationRow{"root_of_minus_one_is_invalid", kSqrt, -kOne, kOne, kIndefinite, kInvalid},
        OperationRow{"root_of_a_negative_denormal_is_invalid", kSqrt, -kSmallestDenormal, kOne, kIndefinite,
                     kInvalid},
        OperationRow{"root_of_minus_infinity_is_invalid", kSqrt, kMinusInfinity, kOne, kIndefinite, kInvalid},
        OperationRow{"root_of_infinity", kSqrt, kPlusInfinity, kOne, kPlusInfinity, kNoFault},
        OperationRow{"root_of_two", kSqrt, kTwo, kOne, Bits(0x3FFF, 0xB504F333F9DE6484), kNoFault},
        OperationRow{"root_of_an_exact_square", kSqrt, Bits(0x4002, 0x9000000000000000) /* 9 */, kOne, kThree,
                     kNoFault},
        OperationRow{"root_of_the_smallest_denormal", kSqrt, kSmallestDenormal, kOne,
                     Bits(0x1FE0, 0xB504F333F9DE6484), kNoFault},
        OperationRow{"root_of_the_largest", kSqrt, kLargest, kOne, Bits(0x5FFE, 0xFFFFFFFFFFFFFFFF), kNoFault},
        OperationRow{"root_of_a_signalling_nan", kSqrt, kSignallingNaN, kOne, Bits(0x7FFF, 0xC000000000000456),
                     kInvalid}));

// The integer constructors are FILD: exact, whatever the magnitude.
TEST(SoftExtendedIntegers, ConvertExactly) {
  EXPECT_EQ(Hex(SoftExtended(3)), Hex(kThree));
  // A negative int has to keep its sign through the constructor: the magnitude is 1 and only the
  // sign bit differs from kOne.
  EXPECT_EQ(Hex(SoftExtended(-1)), Hex(-kOne));
  // Zero has no leading bit to normalise on, so it needs its own pattern, with the positive sign.
  EXPECT_EQ(Hex(SoftExtended(0)), Hex(kPlusZero));
  // The magnitude 2^63 has no positive long long, so negating the argument as a signed number
  // would overflow. The exponent 0x403E stands for 2^63, with the sign bit on top.
  EXPECT_EQ(Hex(SoftExtended(std::numeric_limits<long long>::min())), Hex(Bits(0xC03E, 0x8000000000000000)));
  // 2^64 − 1 uses the full 64 bits of the significand. A detour through double would round it to
  // 2^64, and a signed reading would make it −1.
  EXPECT_EQ(Hex(SoftExtended(~0ULL)), Hex(Bits(0x403E, 0xFFFFFFFFFFFFFFFF)));
}

// ---- random operands against MPFR and the FPU ------------------------------------

// 250,000 cases per operation and reference keep the whole run near a second;
// soft_extended_soak runs millions.
constexpr std::uint64_t kSampleCases = 250'000;

class SoftOperationSample : public ::testing::TestWithParam<SoftOperation> {};

// The seed is fixed and differs for each operation, so a failure comes back on the next run and
// the operations do not share one stream.
TEST_P(SoftOperationSample, MatchesMpfrBitForBitWithTheSameFaults) {
  const testing::Tally tally =
      testing::CheckAgainstMpfr(GetParam(), kSampleCases, 1000 + static_cast<std::uint64_t>(GetParam()));
  EXPECT_EQ(tally.bitMismatches, 0u);
  EXPECT_EQ(tally.faultMismatches, 0u);
  // The counters above hold the totals, while the examples show the operands behind them.
  // ADD_FAILURE does not stop the test, so each stored example is printed.
  for (const std::string& example : tally.examples) ADD_FAILURE() << example;
}

#if defined(__x86_64__)
// Takes in the NaNs and unsupported patterns, for which MPFR has no answer. The seeds start at
// 2000 to keep this stream apart from the MPFR one.
TEST_P(SoftOperationSample, MatchesTheFpuOnEveryClassOfPattern) {
  const testing::Tally tally =
      testing::CheckAgainstX87(GetParam(), kSampleCases, 2000 + static_cast<std::uint64_t>(GetParam()));
  EXPECT_EQ(tally.bitMismatches, 0u);
  EXPECT_EQ(tally.faultMismatches, 0u);
  for (const std::string& example : tally.examples) ADD_FAILURE() << example;
}
#endif

INSTANTIATE_TEST_SUITE_P(Operations, SoftOperationSample,
                         ::testing::Values(kAdd, kSubtract, kMultiply, kDivide, kSqrt),
                         [](const ::testing::TestParamInfo<SoftOperation>& info) {
                           // GoogleTest builds the test's name from this string, so the names must
                           // be unique and hold only letters, digits and underscores.
                           return std::string(testing::NameOf(info.param));
                         });

// ---- rounding to an integer, FISTP, doubles ------------------------------------

struct IntegerRow {
  const char* name;
  SoftExtended x;
  SoftExtended rounded;  // RoundToInteger
  std::int64_t integer;  // ToInt64
  // Kept apart because one operand can suit one conversion and not the other: 2^63 is already an
  // integer and rounds without a fault, but it is invalid as an int64.
  std::uint16_t roundFaults, integerFaults;
};
void PrintTo(const IntegerRow& row, std::ostream* out) { *out << row.name; }

class SoftIntegerRounding : public ::testing::TestWithParam<IntegerRow> {};

// Runs both conversions on one operand, each with its own flags. The mask leaves inexact out, so
// rounding 0.5 to 0 counts as no fault.
TEST_P(SoftIntegerRounding, RoundsToNearestEven) {
  const IntegerRow& row = GetParam();
  ClearSoftFlags();
  EXPECT_EQ(Hex(RoundToInteger(row.x)), Hex(row.rounded));
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, row.roundFaults);
  // The flags are sticky. Without this second clear, an invalid raised by RoundToInteger, as for a
  // signalling NaN, would hide a ToInt64 that failed to raise its own.
  ClearSoftFlags();
  EXPECT_EQ(ToInt64(row.x), row.integer);
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, row.integerFaults);
}

// Both the answer for what does not fit and the true conversion of −2^63. Only the invalid flag
// tells the two apart, which is why the table has a row for each.
constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();

// Around the int64 limit, exponent 0x403D with a full significand is 2^63 − 0.5. It lies halfway
// between 2^63 − 1 and 2^63, the tie goes to the even 2^63, and that no longer fits, so the range
// has to be judged after rounding. With the last bit clear, 0xFFFFFFFFFFFFFFFE, the value is
// exactly 2^63 − 1 and fits. Among small values, 1.5 and 2.5 both give 2, the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Table, SoftIntegerRounding,
    ::testing::Values(
        IntegerRow{"half_ties_to_zero", kHalf, kPlusZero, 0, kNoFault, kNoFault},
        IntegerRow{"minus_half_keeps_the_sign_of_zero", -kHalf, kMinusZero, 0, kNoFault, kNoFault},
        IntegerRow{"one_and_a_half_ties_to_two", Bits(0x3FFF, 0xC000000000000000), kTwo, 2, kNoFault, kNoFault},
        IntegerRow{"two_and_a_half_ties_to_two", Bits(0x4000, 0xA000000000000000), kTwo, 2, kNoFault, kNoFault},
        IntegerRow{"just_above_half_rounds_up", Bits(0x3FFE, 0x8000000000000001), kOne, 1, kNoFault, kNoFault},
        IntegerRow{"denormal_rounds_to_zero", -kSmallestDenormal, kMinusZero, 0, kNoFault, kNoFault},
        IntegerRow{"two_to_the_63_does_not_fit", Bits(0x403E, 0x8000000000000000), Bits(0x403E, 0x8000000000000000),
                   kIntegerIndefinite, kNoFault, kInvalid},
        IntegerRow{"minus_two_to_the_63_fits", Bits(0xC03E, 0x8000000000000000), Bits(0xC03E, 0x8000000000000000),
                   kIntegerIndefinite, kNoFault, kNoFault},
        IntegerRow{"just_below_two_to_the_63_ties_up_and_overflows", Bits(0x403D, 0xFFFFFFFFFFFFFFFF),
                   Bits(0x403E, 0x8000000000000000), kIntegerIndefinite, kNoFault, kInvalid},
        IntegerRow{"largest_int64", Bits(0x403D, 0xFFFFFFFFFFFFFFFE), Bits(0x403D, 0xFFFFFFFFFFFFFFFE),
                   std::numeric_limits<std::int64_t>::max(), kNoFault, kNoFault},
        IntegerRow{"infinity", kMinusInfinity, kMinusInfinity, kIntegerIndefinite, kNoFault, kInvalid},
        IntegerRow{"quiet_nan", kQuietNaN, kQuietNaN, kIntegerIndefinite, kNoFault, kInvalid},
        IntegerRow{"signalling_nan", kSignallingNaN, Bits(0x7FFF, 0xC000000000000456), kIntegerIndefinite, kInvalid,
                   kInvalid},
        IntegerRow{"unnormal", kUnnormal, kIndefinite, kIntegerIndefinite, kInvalid, kInvalid}));

TEST(SoftExtendedDoubles, ConvertAsTheFpuLoadsAndStoresThem) {
  // FLD: exact; a double denormal becomes a normal extended number.
  EXPECT_EQ(Hex(SoftExtended::FromDouble(0.5)), Hex(kHalf));
  // The sign of zero must survive, which only the bits can show.
  EXPECT_EQ(Hex(SoftExtended::FromDouble(-0.0)), Hex(kMinusZero));
  // The smallest double denormal is 2^−1074. Its biased exponent here is 16383 − 1074 = 15309, or
  // 0x3BCD, well inside the normal range.
  EXPECT_EQ(Hex(SoftExtended::FromDouble(std::numeric_limits<double>::denorm_min())), Hex(Bits(0x3BCD, 0x8000000000000000)));
  // The flags are not cleared again in this test, so the last check covers the loads and stores
  // from here on.
  ClearSoftFlags();
  const double signalling = std::numeric_limits<double>::signaling_NaN();
  EXPECT_TRUE(IsNaN(SoftExtended::FromDouble(signalling)));
  // Loading a signalling NaN quiets it: the result has the quiet bit and the load raises invalid.
  EXPECT_NE(SoftExtended::FromDouble(signalling).significand() & SoftExtended::kQuietBit, 0u);
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, kInvalid);
  // FST: nearest, ties to even; ±∞ beyond the range; double denormals below it.
  EXPECT_EQ(kOnePlusUlp.ToDouble(), 1.0);
  // A double keeps 53 of the 64 bits, so the low 11 are dropped and 0x400 is exactly half a unit.
  // The kept part is even and stays at 1.
  EXPECT_EQ(Bits(0x3FFF, 0x8000000000000400).ToDouble(), 1.0);           // halfway, to even
  // 0xC00 is one and a half units of a double. The kept part is odd, so the tie goes up to two
  // units, 2 × 2^−52 = 2^−51.
  EXPECT_EQ(Bits(0x3FFF, 0x8000000000000C00).ToDouble(), 1.0 + 0x1p-51);  // halfway, to even
  // The largest double plus half a unit. Its 53 kept bits are all ones, so the tie carries up to
  // 2^1024 and the result is infinity.
  EXPECT_EQ(Bits(0x43FE, 0xFFFFFFFFFFFFFC00).ToDouble(), std::numeric_limits<double>::infinity());
  // −2^1024 is past the range before rounding even starts.
  EXPECT_EQ(Bits(0xC3FF, 0x8000000000000000).ToDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Bits(0x3BCD, 0x8000000000000000).ToDouble(), std::numeric_limits<double>::denorm_min());
  // 2^−1075 is a tie between 0 and the smallest denormal, and 0 is the even one.
  EXPECT_EQ(Bits(0x3BCC, 0x8000000000000000).ToDouble(), 0.0);  // half the smallest: to even
  // A tiny negative value becomes −0. Comparing with 0.0 would accept either zero, hence the look
  // at the sign bit.
  EXPECT_TRUE(std::signbit(Bits(0x8000, 5).ToDouble()));
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, kInvalid);  // still only FLD's: FST sets none
}

// ---- comparisons ---------------------------------------------------------------

TEST(SoftExtendedComparisons, FollowTheValuesNotTheBits) {
  EXPECT_TRUE(kPlusZero == kMinusZero);
  EXPECT_FALSE(kMinusZero < kPlusZero);
  EXPECT_TRUE(kPseudoDenormal == kSmallestNormal);  // one value, two patterns
  // These are neighbours, one unit apart, and both have exponent field 0, so the significand alone
  // decides.
  EXPECT_TRUE(kLargestDenormal < kPseudoDenormal);
  // For negative numbers the larger magnitude is the smaller value, so an order taken from the
  // magnitudes has to be reversed.
  EXPECT_TRUE(-kSmallestNormal < -kLargestDenormal);
  EXPECT_TRUE(kMinusInfinity < -kLargest);
  EXPECT_TRUE(kOne < kOnePlusUlp);
  EXPECT_TRUE(-kOnePlusUlp < -kOne);
  // Unsupported patterns compare as NaNs do: unordered with everything, themselves included.
  for (const SoftExtended notANumber : {kQuietNaN, kSignallingNaN, kUnnormal, kPseudoInfinity}) {
    EXPECT_TRUE(IsNaN(notANumber));
    EXPECT_FALSE(notANumber == notANumber);
    EXPECT_FALSE(notANumber < kOne);
    EXPECT_FALSE(kOne < notANumber);
    // Needs its own check, since a >= written as the negation of < would be true here.
    EXPECT_FALSE(notANumber >= notANumber);
  }
  EXPECT_TRUE(IsInfinite(kMinusInfinity));
  EXPECT_FALSE(IsInfinite(kPseudoInfinity));
  EXPECT_FALSE(IsNaN(kPlusInfinity));
}

#if defined(__x86_64__)
// The conversions, rounding and comparisons against the FPU's instructions,
// on patterns of every class and values near integers and a double's limits.
TEST(SoftExtendedAgainstTheFpu, ConversionsRoundingAndComparisons) {
  // A fixed seed, so a mismatch can be reproduced by running the test again.
  testing::OperandSource source(3000);
  int mismatches = 0;
  // Counts each mismatch but prints only the first eight, so a broken conversion does not flood
  // the log over 200,000 rounds. The total is checked at the end.
  auto expect = [&](bool same, const char* what, SoftExtended x, SoftExtended y) {
    if (!same && ++mismatches <= 8) ADD_FAILURE() << what << "(" << Hex(x) << ", " << Hex(y) << ")";
  };
  for (int i = 0; i < 200'000; ++i) {
    const SoftExtended x = i % 2 ? source.NearInteger() : source.NearDoubleLimits();
    const SoftExtended y = source.Partner(SoftOperation::kSubtract, x, false);

    // Each flagged conversion gets its own clear before and its own reading after. The flags are
    // sticky, so a fault from an earlier step would otherwise be charged to the next one.
    ClearSoftFlags();
    const SoftExtended rounded = RoundToInteger(x);
    const std::uint16_t roundFlags = SoftFlags() & testing::kFaultFlags;
    const testing::X87Result fpuRounded = testing::X87RoundToInteger(x);
    expect(SameBits(rounded, fpuRounded.value) && roundFlags == (fpuRounded.flags & testing::kFaultFlags),
           "RoundToInteger", x, x);

    ClearSoftFlags();
    const std::int64_t integer = ToInt64(x);
    const std::uint16_t integerFlags = SoftFlags() & testing::kFaultFlags;
    const testing::X87Integer fpuInteger = testing::X87ToInt64(x);
    expect(integer == fpuInteger.value && integerFlags == (fpuInteger.flags & testing::kFaultFlags), "ToInt64", x, x);

    // Compares the bytes, as == would reject two equal NaNs and miss a wrong sign on a zero. Only
    // the values are compared here, not the flags.
    const double soft = x.ToDouble(), fpu = testing::X87ToDouble(x);
    expect(std::memcmp(&soft, &fpu, sizeof soft) == 0, "ToDouble", x, x);

    const double d = source.Double();
    ClearSoftFlags();
    const SoftExtended loaded = SoftExtended::FromDouble(d);
    const std::uint16_t loadFlags = SoftFlags() & testing::kFaultFlags;
    const testing::X87Result fpuLoaded = testing::X87FromDouble(d);
    // The failure message shows the loaded value and not d, because the helper prints extended
    // patterns only.
    expect(SameBits(loaded, fpuLoaded.value) && loadFlags == (fpuLoaded.flags & testing::kFaultFlags), "FromDouble",
           loaded, loaded);

    expect((x == y) == testing::X87Equal(x, y), "==", x, y);
    expect((x < y) == testing::X87Less(x, y), "<", x, y);
    // The reverse order is checked too: for unordered operands both directions must be false, and
    // for equal ones as well.
    expect((y < x) == testing::X87Less(y, x), "<", y, x);
    // Comparing x with itself must come out false for a NaN or an unsupported pattern, even though
    // the bits are identical.
    expect((x == x) == testing::X87Equal(x, x), "==", x, x);
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

// ---- the flags -----------------------------------------------------------------

TEST(SoftExtendedFlags, AreStickyAndPerThread) {
  // This thread may carry flags from earlier tests, so the count starts from nothing.
  ClearSoftFlags();
  (void)(kOne / kPlusZero);
  (void)(kOne + kOne);  // an exact operation clears nothing
  // Zero-divide has outlived the exact addition that followed it, and neither operation added
  // another fault.
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, kZeroDivide);
  // Starts with the bits all set: if the thread never stored its flags, the check for invalid
  // alone would fail.
  std::uint16_t otherThread = 0xFFFF;
  // The join comes before otherThread is read, so the write has finished and the captured
  // reference is still valid.
  std::thread([&] {
    (void)Sqrt(-kOne);
    // Has to be read inside the thread, because SoftFlags gives the flags of the thread that calls
    // it.
    otherThread = SoftFlags();
  }).join();
  // Invalid alone: the new thread did not inherit the zero-divide already pending in this one.
  EXPECT_EQ(otherThread & testing::kFaultFlags, kInvalid);
  // The other thread's invalid did not reach this one either.
  EXPECT_EQ(SoftFlags() & testing::kFaultFlags, kZeroDivide);
  (void)(kOne / kThree);
  // Inexact is not among kFaultFlags, so it is tested by its own bit. 1/3 has no finite binary
  // expansion and must be rounded.
  EXPECT_NE(SoftFlags() & soft::kInexactFlag, 0);
  ClearSoftFlags();
  // Compared without a mask, so clearing must remove inexact as well as the faults.
  EXPECT_EQ(SoftFlags(), 0);
}

}  // namespace
}  // namespace veltara
