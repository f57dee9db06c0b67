// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/soft_extended.h"
#include "core/soft_trigonometry_reference.h"

namespace veltara {
namespace {

using testing::Function;
using testing::Hex;

// Checks the sine, cosine and arctangent bit for bit, together with the soft flags they leave. A
// table of worked cases covers special arguments with fixed answers, families of random arguments
// are compared with MPFR through Reference, and a last pair of tests holds SinCos to the separate
// functions and to its +0 rule. The flags are shared state, so each test clears them right before
// the calls it measures and reads them afterwards. The seeds are fixed, so a failing argument
// turns up again on the next run.
constexpr std::uint16_t kBias = SoftExtended::kExponentBias;
constexpr std::uint16_t kMinus = SoftExtended::kSignBit;
constexpr std::uint64_t kOneBit = SoftExtended::kIntegerBit;
constexpr std::uint16_t kInexact = soft::kInexactFlag;
constexpr std::uint16_t kInvalid = soft::kInvalidFlag;

// Takes sign and exponent first, the reverse of FromBits, so the tables read in the order of the
// encoding from the top down.
SoftExtended Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(significand, signAndExponent);
}
// These constants must stay ahead of kHandCases, because namespace-scope objects initialised at
// run time are built in order of definition.
const SoftExtended kOne = Bits(kBias, kOneBit);
const SoftExtended kIndefinite = Bits(0xFFFF, 0xC000000000000000);
// π/2 has π's significand with an exponent one lower: 0xC90FDAA22168C235 · 2^-63 is about 1.5708.
const SoftExtended kHalfPi = Bits(kBias, 0xC90FDAA22168C235);

// Compares encodings, not values: +0 and -0 differ, and so do a pseudo-denormal and the normal
// number equal to it.
bool Same(SoftExtended a, SoftExtended b) {
  return a.significand() == b.significand() && a.signAndExponent() == b.signAndExponent();
}

// ---- Worked examples and the special arguments ----------------------------

struct HandCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  Function function;
  SoftExtended argument;
  SoftExtended expected;
  std::uint16_t flags;  // exactly these after the call
};

// GoogleTest finds this by argument type and prints the call in a failure instead of the struct's
// raw bytes.
void PrintTo(const HandCase& c, std::ostream* out) {
  *out << c.name << ": " << testing::NameOf(c.function) << "(" << Hex(c.argument) << ")";
}

// The values were worked out apart from MPFR, with mpmath at 1000 bits.
const HandCase kHandCases[] = {
    {"SineOfPiIsMinusItsRoundingError", Function::kSin, Bits(kBias + 1, 0xC90FDAA22168C235),
     Bits(kMinus | 0x3FBE, 0xECE675D1FC8F8CBB), kInexact},
    {"CosineOfHalfPi", Function::kCos, kHalfPi, Bits(kMinus | 0x3FBD, 0xECE675D1FC8F8CBB), kInexact},
    {"SineOfOne", Function::kSin, kOne, Bits(0x3FFE, 0xD76AA47848677021), kInexact},
    {"CosineOfOne", Function::kCos, kOne, Bits(0x3FFE, 0x8A51407DA8345C92), kInexact},
    {"SineJustBelowTwoTo63", Function::kSin, Bits(kBias + 62, ~0ULL), Bits(0x3FFE, 0xDF327E112ABEEF8F), kInexact},
    {"CosineJustBelowTwoTo63", Function::kCos, Bits(kBias + 62, ~0ULL), Bits(0x3FFD, 0xFAC035EC484929C2), kInexact},
    {"ArcTanOfOneThird", Function::kArcTan, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), Bits(0x3FFD, 0xA4BC7D1934F70924),
     kInexact},
    {"ArcTanOfOneIsQuarterPi", Function::kArcTan, kOne, Bits(kBias - 1, 0xC90FDAA22168C235), kInexact},
    {"ArcTanOfTwoTo100IsHalfPi", Function::kArcTan, Bits(kBias + 100, kOneBit), kHalfPi, kInexact},
    {"ArcTanOfLargestIsHalfPi", Function::kArcTan, Bits(kMinus | 0x7FFE, ~0ULL), -kHalfPi, kInexact},

    // Tiny arguments: x itself up to 2^-32; at 2^-31 the result is one step
    // below, in the binade under x where the spacing is half as wide.
    {"SineOfTwoToMinus32IsItself", Function::kSin, Bits(kBias - 32, kOneBit), Bits(kBias - 32, kOneBit), kInexact},
    {"SineOfTwoToMinus31StepsDown", Function::kSin, Bits(kBias - 31, kOneBit), Bits(kBias - 32, ~0ULL), kInexact},
    {"ArcTanOfTwoToMinus31StepsDown", Function::kArcTan, Bits(kMinus | (kBias - 31), kOneBit),
     Bits(kMinus | (kBias - 32), ~0ULL), kInexact},
    {"SineOfSmallestDenormal", Function::kSin, Bits(0, 1), Bits(0, 1), kInexact},
    {"ArcTanOfNegativeDenormal", Function::kArcTan, Bits(kMinus, 0x00000000DEADBEEF), Bits(kMinus, 0x00000000DEADBEEF),
     kInexact},
    {"SineOfPseudoDenormalIsItsValue", Function::kSin, Bits(0, 0x8000000000001234), Bits(1, 0x8000000000001234),
     kInexact},
    {"ArcTanOfPseudoDenormalKeepsSign", Function::kArcTan, Bits(kMinus, 0x8000000000000001),
     Bits(kMinus | 1, 0x8000000000000001), kInexact},
    {"CosineOfDenormalIsOne", Function::kCos, Bits(kMinus, 0x1234), kOne, kInexact},

    // Zeros are exact.
    {"SineOfMinusZero", Function::kSin, Bits(kMinus, 0), Bits(kMinus, 0), 0},
    {"CosineOfMinusZero", Function::kCos, Bits(kMinus, 0), kOne, 0},
    {"ArcTanOfMinusZero", Function::kArcTan, Bits(kMinus, 0), Bits(kMinus, 0), 0},

    // Out of FSIN's range: +0, no flag, whatever the sign.
    {"SineAtTwoTo63IsZero", Function::kSin, Bits(kBias + 63, kOneBit), SoftExtended(), 0},
    {"CosineAtMinusTwoTo63IsPlusZero", Function::kCos, Bits(kMinus | (kBias + 63), kOneBit), SoftExtended(), 0},
    {"SineOfMinusInfinityIsPlusZero", Function::kSin, Bits(0xFFFF, kOneBit), SoftExtended(), 0},
    {"CosineOfLargestIsZero", Function::kCos, Bits(0x7FFE, ~0ULL), SoftExtended(), 0},
    {"ArcTanOfInfinity", Function::kArcTan, Bits(0x7FFF, kOneBit), kHalfPi, kInexact},
    {"ArcTanOfMinusInfinity", Function::kArcTan, Bits(0xFFFF, kOneBit), -kHalfPi, kInexact},

    // NaNs: quiet ones pass, signalling ones are quieted; the unsupported
    // patterns give the real indefinite, before any range rule.
    {"QuietNaNPassesThrough", Function::kSin, Bits(0xFFFF, 0xC000000000000123), Bits(0xFFFF, 0xC000000000000123), 0},
    {"SignallingNaNIsQuieted", Function::kCos, Bits(0x7FFF, 0x8000000000000001), Bits(0x7FFF, 0xC000000000000001),
     kInvalid},
    {"ArcTanQuietsSignallingNaN", Function::kArcTan, Bits(0xFFFF, 0xA000000000000000),
     Bits(0xFFFF, 0xE000000000000000), kInvalid},
    {"UnnormalIsInvalid", Function::kSin, Bits(kBias, 0x4000000000000000), kIndefinite, kInvalid},
    {"HugeUnnormalIsInvalidNotZero", Function::kCos, Bits(kBias + 100, 0x4000000000000000), kIndefinite, kInvalid},
    {"ArcTanOfUnnormalIsInvalid", Function::kArcTan, Bits(kMinus | 3, 0x7FFFFFFFFFFFFFFF), kIndefinite, kInvalid},
    {"PseudoInfinityIsInvalid", Function::kArcTan, Bits(0x7FFF, 0), kIndefinite, kInvalid},
    {"PseudoNaNIsInvalid", Function::kSin, Bits(0xFFFF, 0x0000000000000001), kIndefinite, kInvalid},
};

class HandCaseTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandCaseTest, GivesTheRoundedValueAndItsFlags) {
  const HandCase& c = GetParam();
  ClearSoftFlags();
  const SoftExtended result = testing::Evaluate(c.function, c.argument);
  // Compared as hex text, so NaNs can be equal and a failure shows both encodings.
  EXPECT_EQ(Hex(result), Hex(c.expected));
  // Equality, not a mask: an extra flag fails just as a missing one does.
  EXPECT_EQ(SoftFlags(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(SoftTrigonometry, HandCaseTest, ::testing::ValuesIn(kHandCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) { return info.param.name; });

// ---- Against MPFR, family by family ---------------------------------------

struct Family {
  const char* name;
  std::vector<Function> functions;
  // A plain function pointer, which the lambdas in the table convert to because they capture
  // nothing.
  SoftExtended (*draw)(testing::Generator&);
  int count;  // per function
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

// Each family lists the functions its arguments suit: patterns of any magnitude go to the
// arctangent alone, since the sine and cosine give +0 from 2^63 on while MPFR gives the true
// value.
const Family kFamilies[] = {
    {"ReportAngles", {Function::kSin, Function::kCos}, testing::RandomReportAngle, 6000},
    {"ReportTangents", {Function::kArcTan}, testing::RandomTangent, 20000},
    {"NearMultiplesOfHalfPi", {Function::kSin, Function::kCos}, testing::RandomNearMultipleOfHalfPi, 6000},
    {"BitPatternsBelowTwoTo63",
     {Function::kSin, Function::kCos, Function::kArcTan},
     [](testing::Generator& random) { return testing::RandomPattern(random, false); },
     10000},
    {"BitPatternsOfAnyMagnitude",
     {Function::kArcTan},
     [](testing::Generator& random) { return testing::RandomPattern(random, true); },
     20000},
    {"Edges",
     {Function::kSin, Function::kCos, Function::kArcTan},
     [](testing::Generator& random) {
       SoftExtended x;
       // RandomEdge also draws values near the largest finite one. They are redrawn for the
       // arctangent too, which meets such exponents through the BitPatternsOfAnyMagnitude family.
       do x = testing::RandomEdge(random);
       while (x.biasedExponent() >= kBias + 63);
       return x;
     },
     10000},
};

class MpfrTest : public ::testing::TestWithParam<Family> {};

// Every finite, non-zero argument gives an inexact result and no other flag.
TEST_P(MpfrTest, MatchesTheCorrectlyRoundedValue) {
  const Family& family = GetParam();
  // One generator runs through all functions of the family, so a second function sees new
  // arguments, not a repeat of the first one's.
  testing::Generator random(20240607);
  for (Function function : family.functions) {
    int mismatches = 0;
    std::string examples;
    for (int i = 0; i < family.count; ++i) {
      const SoftExtended x = family.draw(random);
      const SoftExtended expected = testing::Reference(function, x);
      // Cleared after the draw and the reference, so that nothing those did counts against the
      // function under test.
      ClearSoftFlags();
      const SoftExtended result = testing::Evaluate(function, x);
      const bool zero = (x.significand() == 0);
      const std::uint16_t flags = SoftFlags();
      // The families can draw a zero, and there the results are exact: sin 0 = 0, cos 0 = 1 and
      // atan 0 = 0 raise no flag.
      if (!Same(result, expected) || flags != (zero ? 0 : kInexact)) {
        // All mismatches are counted but only the first five described, which keeps the message
        // short if a whole family fails.
        if (++mismatches <= 5)
          examples += std::string("\n  ") + testing::NameOf(function) + "(" + Hex(x) + ") = " + Hex(result) +
                      ", flags " + std::to_string(flags) + "; MPFR " + Hex(expected);
      }
    }
    EXPECT_EQ(mismatches, 0) << testing::NameOf(function) << " over " << family.count << " cases:" << examples;
  }
}

INSTANTIATE_TEST_SUITE_P(SoftTrigonometry, MpfrTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return info.param.name; });

// ---- One reduction for both ------------------------------------------------

TEST(SoftSinCosTest, GivesTheBitsOfSinAndCos) {
  testing::Generator random(7);
  std::vector<SoftExtended> arguments;
  for (const HandCase& c : kHandCases) arguments.push_back(c.argument);
  for (int i = 0; i < 3000; ++i) {
    arguments.push_back(testing::RandomReportAngle(random));
    arguments.push_back(testing::RandomNearMultipleOfHalfPi(random));
    // Any magnitude will do because SinCos is compared with Sin and Cos, not with MPFR, so the +0
    // range is covered as well.
    arguments.push_back(testing::RandomPattern(random, true));
    arguments.push_back(testing::RandomEdge(random));
  }
  for (SoftExtended x : arguments) {
    ClearSoftFlags();
    // Both calls run after one clear, so separateFlags is the union of their flags, and SinCos
    // must leave just that.
    const SoftExtended sine = Sin(x), cosine = Cos(x);
    const std::uint16_t separateFlags = SoftFlags();
    ClearSoftFlags();
    const SoftSineCosine both = SinCos(x);
    EXPECT_EQ(Hex(both.sine), Hex(sine)) << Hex(x);
    EXPECT_EQ(Hex(both.cosine), Hex(cosine)) << Hex(x);
    EXPECT_EQ(SoftFlags(), separateFlags) << Hex(x);
  }
}

TEST(SoftSinCosTest, IsPlusZeroWithoutFlagsFromTwoTo63On) {
  testing::Generator random(11);
  for (int i = 0; i < 2000; ++i) {
    // The remainder runs from 0 to 0x7FFF - kBias - 64, so the magnitudes start at 2^63 and the
    // exponent stops at 0x7FFE, short of infinities and NaNs.
    const auto biased = static_cast<std::uint16_t>(kBias + 63 + random() % (0x7FFF - kBias - 63));
    // Without the integer bit the pattern would be an unnormal, which is invalid rather than +0.
    const SoftExtended x = Bits(biased | (random() & 1 ? kMinus : 0), random() | kOneBit);
    ClearSoftFlags();
    const SoftSineCosine both = SinCos(x);
    ASSERT_EQ(Hex(both.sine), Hex(SoftExtended())) << Hex(x);
    ASSERT_EQ(Hex(both.cosine), Hex(SoftExtended())) << Hex(x);
    ASSERT_EQ(SoftFlags(), 0) << Hex(x);
  }
}

}  // namespace
}  // namespace veltara
