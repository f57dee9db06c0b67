// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "real_near.h"
#include "real_value.h"

namespace veltara {
namespace {

using testing::Near;
using testing::R;

constexpr Real kMax = FromParts(~0ULL, 16320);  // (2^64 − 1) · 2^16320
constexpr Real kMinNormal = FromParts(1, -16382);

bool SignBitOf(const Real& x) { return (BitsOf(x).signAndExponent & kSignBit) != 0; }

bool SameBits(const Real& a, const Real& b) {
  const ExtendedBits x = BitsOf(a), y = BitsOf(b);
  return x.significand == y.significand && x.signAndExponent == y.signAndExponent;
}

// The operands are compile-time constants on purpose: at -O2 the compiler would
// fold them and lose the fault if the operations were not kept in place.
struct FaultRow {
  const char* name;
  std::function<Extended()> operation;
  const char* message;  // empty: no fault
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

class ExtendedFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(ExtendedFaults, RaiseExactlyTheirKind) {
  const FaultRow& row = GetParam();
  if (*row.message == '\0') {
    EXPECT_NO_THROW(row.operation());
    return;
  }
  try {
    const Extended result = row.operation();
    FAIL() << "no fault; result " << NumberToText(result.value());
  } catch (const EMathError& error) {
    EXPECT_STREQ(error.what(), row.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedFaults,
    ::testing::Values(
        FaultRow{"ZeroByZeroIsInvalid", [] { return Extended(0) / Extended(0); }, "Invalid floating point operation"},
        FaultRow{"OneByZeroDividesByZero", [] { return Extended(1) / Extended(0); }, "Floating point division by zero"},
        FaultRow{"MinusOneByMinusZero", [] { return Extended(-1) / Extended(R(-0.0L)); }, "Floating point division by zero"},
        FaultRow{"ProductOverflows", [] { return Extended(kMax) * 2; }, "Floating point overflow"},
        FaultRow{"SumOverflows", [] { return Extended(kMax) + Extended(kMax); }, "Floating point overflow"},
        FaultRow{"DifferenceOverflows", [] { return Extended(-kMax) - Extended(kMax); }, "Floating point overflow"},
        FaultRow{"QuotientOverflows", [] { return Extended(kMax) / Extended(R(0.5L)); }, "Floating point overflow"},
        FaultRow{"RootOfNegativeIsInvalid", [] { return Sqrt(Extended(-1)); }, "Invalid floating point operation"},
        FaultRow{"UnderflowIsSilent", [] { return Extended(kMinNormal) * Extended(kMinNormal); }, ""},
        FaultRow{"DenormalOperandIsSilent", [] { return Extended(kMinNormal / 4) * 3; }, ""},
        FaultRow{"InexactIsSilent", [] { return Extended(1) / 3; }, ""},
        FaultRow{"LargestProductStillFits", [] { return Extended(kMax / 2) * 2; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extended, FaultLeavesNoFlagForTheNextOperation) {
  EXPECT_THROW(Extended(1) / Extended(0), EZeroDivide);
  EXPECT_EQ((Extended(6) / 3).value(), Real(2));
  EXPECT_THROW(Sqrt(Extended(-2)), EInvalidOp);
  EXPECT_EQ(Sqrt(Extended(4)).value(), Real(2));
}

TEST(Extended, FaultKindsShareTheirBase) {
  EXPECT_THROW(Extended(1) / Extended(0), EMathError);
  EXPECT_THROW(Extended(1) / Extended(0), EExternal);
  EXPECT_THROW(Extended(1) / Extended(0), Exception);
}

TEST(Extended, RoundsEveryOperationToSixtyFourBits) {
  // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: ties go to the even significand.
  EXPECT_EQ((Extended(1) + Extended(R(0x1p-64L))).value(), Real(1));
  EXPECT_EQ((Extended(1) + Extended(R(0x1.8p-64L))).value(), Real(1) + R(0x1p-63L));
  // 1/3 carries 64 bits, not the 53 of a double.
  EXPECT_NE((Extended(1) / 3).value(), R(1.0 / 3.0));
}

TEST(Extended, SquareRootKeepsTheSignOfZero) {
  const Extended root = Sqrt(Extended(R(-0.0L)));
  EXPECT_EQ(root.value(), Real(0));
  EXPECT_TRUE(SignBitOf(root.value()));
}

TEST(Extended, SineAndCosineAreAccurateNearMultiplesOfPi) {
  // The extended value nearest π lies 5.0165576126683320235e-20 above π, so its
  // sine is minus that. FSIN's 66-bit π would give -5.42101086242752217e-20.
  const Real piExtended = FromParts(0xC90FDAA22168C235, -62);
  EXPECT_TRUE(Near(Sin(Extended(piExtended)).value(), R(-5.0165576126683320235e-20L), R(1e-36L)));
  EXPECT_EQ(Cos(Extended(piExtended)).value(), Real(-1));
  EXPECT_EQ(Sin(Extended(0)).value(), Real(0));
  EXPECT_EQ(Cos(Extended(0)).value(), Real(1));
}

TEST(Extended, SineAndCosineArePlusZeroFromTwoToTheSixtyThree) {
  for (const Real x : {R(0x1p63L), R(-0x1p63L), R(1e21L), R(-1e300L), kMax}) {
    EXPECT_EQ(Sin(Extended(x)).value(), Real(0)) << NumberToText(x);
    EXPECT_FALSE(SignBitOf(Sin(Extended(x)).value()));
    EXPECT_EQ(Cos(Extended(x)).value(), Real(0));
    EXPECT_FALSE(SignBitOf(Cos(Extended(x)).value()));
  }
  // Just below the limit the value is a real sine again.
  EXPECT_NE(Sin(Extended(R(0x1.fffffffffffffffep62L))).value(), Real(0));
}

// The edges of the argument reduction, the worked example's angle, both sides
// of 2^63, and random angles from 2^-75 to 2^65.
std::vector<Real> SineCosineAngles() {
  const Real quarterPi = FromParts(0xC90FDAA22168C235, -64);  // where the argument reduction begins
  ExtendedBits aboveQuarterPi = BitsOf(quarterPi), belowQuarterPi = BitsOf(quarterPi);
  ++aboveQuarterPi.significand;
  --belowQuarterPi.significand;
  belowQuarterPi.signAndExponent |= kSignBit;
  std::vector<Real> angles = {Real(0),
                              R(-0.0L),
                              kMinNormal / 8,
                              R(1e-300L),
                              R(0.5L),
                              quarterPi,
                              ExtendedFromBits(aboveQuarterPi),
                              ExtendedFromBits(belowQuarterPi),
                              R(1.2915436464758039357L),  // the worked example's 2α, 74°
                              FromParts(0xC90FDAA22168C235, -63),
                              FromParts(0xC90FDAA22168C235, -62),
                              R(1e6L),
                              R(-1e18L),
                              R(0x1.fffffffffffffffep62L),
                              R(0x1p63L),
                              R(-1e21L),
                              kMax};
  std::mt19937_64 random(20261214);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | kExplicitIntegerBit;
    const Real angle = FromParts(significand, static_cast<int>(random() % 140) - 75 - 63);
    angles.push_back(random() % 2 ? -angle : angle);
  }
  return angles;
}

// A template so that only the x87 build, where Real is long double, compiles
// the calls to sinl and cosl.
template <class Number>
void ExpectBitsOfSinlAndCosl(const std::vector<Number>& angles) {
  for (const Number x : angles) {
    const SineCosine both = SineAndCosine(x);
    const bool inRange = std::fabs(x) < 0x1p63L;
    ASSERT_TRUE(SameBits(both.sine, inRange ? sinl(x) : 0.0L)) << NumberToText(x);
    ASSERT_TRUE(SameBits(both.cosine, inRange ? cosl(x) : 0.0L)) << NumberToText(x);
  }
}

// The report takes sine and cosine from one call to glibc's sincosl: its digits
// stay those of sinl and cosl only while they agree bit for bit, at every angle.
TEST(Extended, SineAndCosineGiveTheBitsOfSinAndCos) {
  if constexpr (std::is_same_v<Real, long double>) {
    ExpectBitsOfSinlAndCosl(SineCosineAngles());
  } else {
    GTEST_SKIP() << "glibc's sinl and cosl are not the software arithmetic's sine and cosine; its one "
                    "reduction for both is checked against its own Sin and Cos (SoftSinCosTest)";
  }
}

// unchecked::Extended must run the very operations of Extended: the same bits
// where nothing faults, and, read from the flags, the fault Extended raises.
enum class Operation { Add, Subtract, Multiply, Divide, Root, ArcTangent, Magnitude };

template <class Number>
Number Apply(Operation operation, Number x, Number y) {
  switch (operation) {
    case Operation::Add: return x + y;
    case Operation::Subtract: return x - y;
    case Operation::Multiply: return x * y;
    case Operation::Divide: return x / y;
    case Operation::Root: return Sqrt(x);
    case Operation::ArcTangent: return ArcTan(x);
    case Operation::Magnitude: return Abs(x);
  }
  return x;
}

struct TwinRow {
  const char* name;
  Operation operation;
  Real x, y;
};
void PrintTo(const TwinRow& row, std::ostream* out) { *out << row.name; }

// What Extended gives: the value's text, or the fault's message.
std::string CheckedOutcome(const TwinRow& row) {
  try {
    return NumberToText(Apply<Extended>(row.operation, row.x, row.y).value());
  } catch (const EMathError& error) {
    return error.what();
  }
}

class UncheckedTwin : public ::testing::TestWithParam<TwinRow> {};

TEST_P(UncheckedTwin, GivesTheBitsOrTheFlagOfTheCheckedOperation) {
  const TwinRow& row = GetParam();
  // As in a real calculation: operands through the flag clearing, result
  // through the flag read, so that nothing is folded at compile time.
  struct {
    Real x, y;
  } operands = {row.x, row.y};
  detail::ClearFlagsBefore(operands);
  const unchecked::Extended result = Apply<unchecked::Extended>(row.operation, operands.x, operands.y);
  const std::uint16_t status = detail::StatusAfter(result);
  std::string outcome;
  if (status & detail::kFaultFlags) {
    try {
      detail::RaiseFault(status);
    } catch (const EMathError& error) {
      outcome = error.what();
    }
  } else {
    outcome = NumberToText(result.value());
    EXPECT_TRUE(SameBits(result.value(), Apply<Extended>(row.operation, row.x, row.y).value()));
  }
  EXPECT_EQ(outcome, CheckedOutcome(row));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UncheckedTwin,
    ::testing::Values(TwinRow{"ZeroByZero", Operation::Divide, 0, 0},
                      TwinRow{"OneByZero", Operation::Divide, 1, 0},
                      TwinRow{"MinusOneByMinusZero", Operation::Divide, -1, R(-0.0L)},
                      TwinRow{"ProductOverflows", Operation::Multiply, kMax, 2},
                      TwinRow{"SumOverflows", Operation::Add, kMax, kMax},
                      TwinRow{"DifferenceOverflows", Operation::Subtract, -kMax, kMax},
                      TwinRow{"QuotientOverflows", Operation::Divide, kMax, R(0.5L)},
                      TwinRow{"RootOfNegative", Operation::Root, -1, 0},
                      TwinRow{"Underflow", Operation::Multiply, kMinNormal, kMinNormal},
                      TwinRow{"DenormalOperand", Operation::Multiply, kMinNormal / 4, 3},
                      TwinRow{"Inexact", Operation::Divide, 1, 3},
                      TwinRow{"TieToEven", Operation::Add, 1, R(0x1p-64L)},
                      TwinRow{"RootOfTwo", Operation::Root, 2, 0},
                      TwinRow{"RootOfMinusZero", Operation::Root, R(-0.0L), 0},
                      TwinRow{"ArcTanOfTiny", Operation::ArcTangent, R(1e-10L), 0},
                      TwinRow{"ArcTanOfLargest", Operation::ArcTangent, kMax, 0},
                      TwinRow{"ArcTanOfDenormal", Operation::ArcTangent, kMinNormal / 8, 0},
                      TwinRow{"MagnitudeOfLargestNegative", Operation::Magnitude, -kMax, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extended, ArcTanStaysInsideTheOpenHalfCircle) {
  const Real halfPi = FromParts(0xC90FDAA22168C235, -63);
  EXPECT_EQ(ArcTan(Extended(0)).value(), Real(0));
  EXPECT_TRUE(Near(ArcTan(Extended(1)).value(), halfPi / 2, R(1e-19L)));
  EXPECT_TRUE(Near(ArcTan(Extended(-1)).value(), -halfPi / 2, R(1e-19L)));
  // atan(x) for x over 1, not atan(1/x): small arguments give small angles.
  EXPECT_TRUE(Near(ArcTan(Extended(R(1e-10L))).value(), R(1e-10L), R(1e-29L)));
  EXPECT_LE(ArcTan(Extended(kMax)).value(), halfPi);
  EXPECT_GE(ArcTan(Extended(-kMax)).value(), -halfPi);
  EXPECT_NO_THROW(ArcTan(Extended(kMinNormal / 8)));
}

TEST(Extended, AbsClearsTheSignExactly) {
  EXPECT_EQ(Abs(Extended(R(-2.5L))).value(), R(2.5L));
  EXPECT_EQ(Abs(Extended(kMax)).value(), kMax);
  EXPECT_FALSE(SignBitOf(Abs(Extended(R(-0.0L))).value()));
}

}  // namespace
}  // namespace veltara
