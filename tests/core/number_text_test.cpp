// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/power_of_ten.h"
#include "real_value.h"
#include "separator_guard.h"

namespace veltara {
namespace {

using namespace std::string_literals;
using testing::R;

// The extended value nearest a number text, as glibc's strtold reads it: a
// reader independent of the one under test.
Real StrToReal(const std::string& text) { return R(std::strtold(text.c_str(), nullptr)); }

// ---- TextToInteger -----------------------------------------------------------

struct IntegerRow {
  const char* name;
  std::string text;
  std::int32_t value;
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const IntegerRow& row, std::ostream* out) { *out << row.name; }

class TextToIntegerConverts : public ::testing::TestWithParam<IntegerRow> {};

TEST_P(TextToIntegerConverts, ToItsValue) {
  EXPECT_EQ(TextToInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntegerConverts,
    ::testing::Values(
        IntegerRow{"Plain", "12", 12}, IntegerRow{"LeadingBlank", " 12", 12},
        IntegerRow{"PlusSign", "+12", 12}, IntegerRow{"LeadingZero", "012", 12},
        IntegerRow{"Negative", "-7", -7}, IntegerRow{"DollarHex", "$1F", 31},
        IntegerRow{"ZeroXHex", "0x1F", 31}, IntegerRow{"BigXHex", "X1f", 31},
        IntegerRow{"ZeroBigXHex", "0X1f", 31}, IntegerRow{"NegatedHex", "-$10", -16},
        IntegerRow{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        IntegerRow{"HexLeadingZerosAreFree", "$000000001", 1},
        IntegerRow{"HexMinimumNegatedWraps", "-$80000000", std::numeric_limits<std::int32_t>::min()},
        IntegerRow{"NegatedAllOnesIsOne", "-$FFFFFFFF", 1},
        IntegerRow{"Largest", "2147483647", 2147483647},
        IntegerRow{"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        IntegerRow{"DecimalLeadingZerosAreFree", "000000000002147483647", 2147483647},
        IntegerRow{"ZeroAlone", "0", 0}, IntegerRow{"NineAlone", "9", 9},
        IntegerRow{"NulEndsTheText", "12\0" "abc"s, 12}),
    [](const auto& info) { return std::string(info.param.name); });

class TextToIntegerFails : public ::testing::TestWithParam<std::string> {};

TEST_P(TextToIntegerFails, WithTheTextQuotedAsPassed) {
  const std::string& text = GetParam();
  try {
    TextToInteger(text);
    FAIL() << "converted: " << text;
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.message(), "'" + text + "' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntegerFails,
    ::testing::Values("12 ", "- 7", "+-5", "$100000000", "2147483648", "-2147483649", "", " ", "$",
                      "0x", "1.5", "1e3", "+", "-", "x", "X", "\t5", "5\t", "\0"s, "ж", "1ж", "99999999999999999999",
                      "$1G", "0x-1", "++1", "１"),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(TextToInteger, OneCharacterConvertsOnlyWhenItIsADigit) {
  for (int c = 0; c < 128; ++c) {
    const std::string text(1, static_cast<char>(c));
    if (c >= '0' && c <= '9') {
      EXPECT_EQ(TextToInteger(text), c - '0');
    } else {
      EXPECT_THROW(TextToInteger(text), EConvertError) << "character " << c;
    }
  }
}

TEST(IntegerToText, WritesDigitsAndAMinusOnly) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(-7), "-7");
  EXPECT_EQ(IntegerToText(2147483647), "2147483647");
  EXPECT_EQ(IntegerToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(IntegerToText, ReadsBackThroughTextToInteger) {
  std::mt19937 random(20261214);
  for (int i = 0; i < 100000; ++i) {
    const auto value = static_cast<std::int32_t>(random());
    ASSERT_EQ(TextToInteger(IntegerToText(value)), value);
  }
}

// ---- TextToNumber ------------------------------------------------------------

struct NumberRow {
  std::string text;
  const char* printed;  // as NumberToText writes the result
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const NumberRow& row, std::ostream* out) { *out << row.text; }

class TextToNumberConverts : public ::testing::TestWithParam<NumberRow> {};

TEST_P(TextToNumberConverts, ToTheValueThatPrintsAsExpected) {
  EXPECT_EQ(NumberToText(TextToNumber(GetParam().text)), GetParam().printed) << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberConverts,
    ::testing::Values(NumberRow{" 12.6 ", "12.6"}, NumberRow{"+12.6", "12.6"}, NumberRow{"-.5", "-0.5"},
                      NumberRow{"5.", "5"}, NumberRow{".", "0"}, NumberRow{"1e3", "1000"}, NumberRow{"1E+3", "1000"},
                      NumberRow{"2.5E-3", "0.0025"}, NumberRow{"1E", "1"}, NumberRow{"1E-", "1"},
                      NumberRow{"12.6e", "12.6"}, NumberRow{"1E0000000005", "100000"},
                      NumberRow{"1e4932", "1E4932"}, NumberRow{"1e-4999", "0"}, NumberRow{"-0", "0"},
                      NumberRow{"1e-4940", "0"},  // denormal: converts, prints as 0
                      NumberRow{"0.000000000000000000000000000000001e33", "1"},
                      NumberRow{"1.18973149535723176502e4932", "1.18973149535723E4932"},
                      NumberRow{"7\0junk"s, "7"},
                      // A long text whose net scale is 10^-5120 is still 1e-4900.
                      NumberRow{"1" + std::string(99, '0') + "." + std::string(121, '0') + "e-4999", "1E-4900"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

class TextToNumberFails : public ::testing::TestWithParam<std::string> {};

TEST_P(TextToNumberFails, WithTheTextQuotedAsPassed) {
  const std::string& text = GetParam();
  try {
    const Real value = TextToNumber(text);
    FAIL() << "converted " << text << " to " << NumberToText(value);
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TextToNumberFails,
                         ::testing::Values("1e4933", "1e-5000", "", " ", "-", "E3", "12,6", "1 000", "1.2.3",
                                           "- 5", "0x10", "$10", "INF", "NAN", "\t5", "+-1", "1e+-3", "1ee3",
                                           "1e3.5", "12ж", "\0" "5"s, std::string(5000, '9'),
                                           "-1.2e4933"),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(TextToNumber, LeavesNoFaultPendingAfterAnOverflow) {
  EXPECT_THROW(TextToNumber("1e4933"), EConvertError);
  // The next checked calculation must not see the overflow of the failed text.
  EXPECT_EQ(NumberToText(TextToNumber("2") * 3), "6");
}

// For up to 19 digits and a net exponent within ±27 the accumulation is exact
// and the scaling is one correctly rounded operation, so the result must be the
// nearest extended value; glibc's strtold (correctly rounded) is the checker.
// A random number text: up to maxDigits digits, some of them after the point,
// and an exponent that makes exponent − f fall in ±netRange.
struct RandomText {
  std::string mantissa;
  int fraction;
  int net;  // exponent − f
  std::string text;
};

RandomText MakeRandomText(std::mt19937_64& random, int maxDigits, int netRange) {
  RandomText r;
  const int digits = 1 + static_cast<int>(random() % maxDigits);
  for (int k = 0; k < digits; ++k) r.mantissa += static_cast<char>('0' + random() % 10);
  r.fraction = static_cast<int>(random() % (digits + 1));
  r.net = static_cast<int>(random() % (2 * netRange + 1)) - netRange;
  r.text = r.mantissa;
  r.text.insert(r.text.size() - r.fraction, ".");
  r.text += "e" + std::to_string(r.net + r.fraction);
  return r;
}

TEST(TextToNumber, GivesTheNearestValueForShortTexts) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 200000; ++i) {
    const std::string text = MakeRandomText(random, 19, 27).text;
    ASSERT_EQ(TextToNumber(text), StrToReal(text)) << text;
  }
}

// Long texts: the digits past 10^18 accumulate in extended arithmetic with one
// rounding per step. The check redoes the whole accumulation step by step in
// extended arithmetic, the plain way (each Real operation rounds once), and
// must agree to the bit.
TEST(TextToNumber, LongTextsAccumulateDigitByDigit) {
  std::mt19937_64 random(1234);
  for (int i = 0; i < 100000; ++i) {
    const RandomText r = MakeRandomText(random, 40, 600);
    Real a = 0;
    for (char c : r.mantissa) {
      a = a * 10;
      a = a + Real(c - '0');
    }
    ASSERT_EQ(TextToNumber(r.text), ScaleByPowerOfTen(a, r.net)) << r.text;
  }
}

// ---- NumberToText ------------------------------------------------------------

struct TextRow {
  const char* name;
  Real value;
  const char* text;
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class NumberToTextWrites : public ::testing::TestWithParam<TextRow> {};

TEST_P(NumberToTextWrites, TheGeneralFormat) { EXPECT_EQ(NumberToText(GetParam().value), GetParam().text); }

// The literals are the nearest extended values (R); the thirds are rounded
// once, by the extended division.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberToTextWrites,
    ::testing::Values(
        TextRow{"OneDecimal", R(12.6L), "12.6"}, TextRow{"NegativeFraction", R(-0.2L), "-0.2"},
        TextRow{"OneThird", Real(1) / 3, "0.333333333333333"}, TextRow{"TwoThirds", Real(2) / 3, "0.666666666666667"},
        TextRow{"TenThirds", Real(10) / 3, "3.33333333333333"}, TextRow{"Zero", Real(0), "0"},
        TextRow{"NegativeZero", R(-0.0L), "0"}, TextRow{"NegativeWithFraction", R(-1234.5L), "-1234.5"},
        TextRow{"TenToTheFourteen", R(1e14L), "100000000000000"},
        TextRow{"FifteenNinesRoundedDown", R(999999999999999.4L), "999999999999999"},
        TextRow{"FifteenNinesRoundedUpToScientific", R(999999999999999.5L), "1E15"},
        TextRow{"TenToTheFifteen", R(1e15L), "1E15"},
        TextRow{"SixteenDigits", R(1234567890123456.0L), "1.23456789012346E15"},
        TextRow{"SixteenDigitsWithFraction", R(123456789012345.6L), "123456789012346"},
        TextRow{"TwoRoundingsNotOne", R(100000000000000.5L), "100000000000001"},
        TextRow{"JustBelowTen", R(9.999999999999995L), "10"}, TextRow{"SmallestFixed", R(0.0001L), "0.0001"},
        TextRow{"ScientificBelowFixed", R(0.00009999L), "9.999E-5"},
        TextRow{"RoundingIntoFixed", R(0.000099999999999999995L), "0.0001"},
        TextRow{"TenToMinusFive", R(0.00001L), "1E-5"},
        TextRow{"NegativeScientific", R(-7.25e-8L), "-7.25E-8"}, TextRow{"NegativeExponent", R(1.5e-20L), "1.5E-20"},
        TextRow{"PowerOfTwo", R(0x1p-70L), "8.470329472543E-22"}, TextRow{"Googol", R(1e100L), "1E100"},
        TextRow{"Pi", R(3.14159265358979323846264338327950288L), "3.14159265358979"},
        TextRow{"Largest", FromParts(~0ULL, 16320), "1.18973149535723E4932"},
        // The exponent estimate overshoots here; the text still has 15 digits.
        TextRow{"TinyWithFullDigits", R(9.90035348253200589975e-4393L), "9.90035348253201E-4393"},
        // The overshoot begins just below 1e-205 (binary exponent -681) and
        // reaches ever more values below it: each of these is scaled a second
        // time, one power of ten further, and keeps all its digits.
        TextRow{"FirstOvershoot", R(9.98e-206L), "9.98E-206"},
        TextRow{"FirstOvershootFifteenNines", R(9.99999999999999e-206L), "9.99999999999999E-206"},
        TextRow{"FirstOvershootRoundingUp", R(9.99999999999999999e-206L), "1E-205"},
        TextRow{"OvershootBelowTenToMinus1376", R(9.9e-1377L), "9.9E-1377"},
        TextRow{"OvershootBelowTenToMinus2258", R(9.5e-2259L), "9.5E-2259"},
        TextRow{"OvershootBelowTenToMinus3398", R(9.6e-3399L), "9.6E-3399"},
        TextRow{"OvershootWithFullDigits", R(9.87654321098765e-3837L), "9.87654321098765E-3837"},
        TextRow{"SmallestNormal", FromParts(1, -16382), "3.36210314311209E-4932"},
        TextRow{"Denormal", ExtendedFromBits({1, 0}), "0"},
        TextRow{"Infinity", ExtendedFromBits({kExplicitIntegerBit, kExponentMask}), "INF"},
        TextRow{"NegativeInfinity", ExtendedFromBits({kExplicitIntegerBit, kSignBit | kExponentMask}), "-INF"},
        TextRow{"NaN", ExtendedFromBits({0xC000000000000000ULL, kExponentMask}), "NAN"}),
    [](const auto& info) { return std::string(info.param.name); });

Real RandomFiniteNormal(std::mt19937_64& random) {
  // Uniform bits of the format: every magnitude and every digit pattern.
  for (;;) {
    const ExtendedBits bits{random() | kExplicitIntegerBit, static_cast<std::uint16_t>(random())};
    const std::uint16_t exponent = bits.signAndExponent & kExponentMask;
    if (exponent != 0 && exponent != kExponentMask) return ExtendedFromBits(bits);
  }
}

// 10^n for n = kLowestPower…4933 (∞ at the top, past the format), read by
// strtold (correctly rounded, and no part of the code under test).
constexpr int kLowestPower = -4951;
const std::vector<Real>& PowersOfTen() {
  static const std::vector<Real> powers = [] {
    std::vector<Real> table;
    for (int n = kLowestPower; n <= 4933; ++n) table.push_back(StrToReal("1e" + std::to_string(n)));
    return table;
  }();
  return powers;
}
Real PowerOfTen(int n) { return PowersOfTen().at(static_cast<std::size_t>(n - kLowestPower)); }

// ⌊log10 m⌋ of a positive normal m, found among the powers of ten: a first
// guess from the binary exponent, then the comparisons decide.
int DecimalExponent(Real magnitude) {
  const int binaryExponent = (BitsOf(magnitude).signAndExponent & kExponentMask) - kExponentBias;
  int n = static_cast<int>(std::floor(binaryExponent * 0.30102999566398120));  // log10(2)
  while (magnitude < PowerOfTen(n)) --n;
  while (magnitude >= PowerOfTen(n + 1)) ++n;
  return n;
}

// The fifteen digits may be off from the exact value by at most half a unit of
// the fifteenth digit from the rounding by D16 alone, plus half a unit of the
// eighteenth from the first rounding (and a trace from the scaling): 0.5052 units.
// glibc's independent reading of the text is the checker.
TEST(NumberToText, IsWithinHalfAUnitOfTheFifteenthDigit) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const Real x = RandomFiniteNormal(random);
    const std::string text = NumberToText(x);
    const Real back = StrToReal(text);
    if (RawAbs(x) < R(1e-4900L)) continue;  // keep the unit below a normal value
    const Real unit = PowerOfTen(DecimalExponent(RawAbs(x)) - 14);
    ASSERT_LE(RawAbs(back - x), unit * R(0.5052L)) << text;
  }
}

TEST(NumberToText, ReadsBackToTheSameText) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200000; ++i) {
    const Real x = RandomFiniteNormal(random);
    const std::string text = NumberToText(x);
    ASSERT_EQ(NumberToText(TextToNumber(text)), text) << "value bits from seed 11, row " << i;
  }
}

// The one text that does not read back to itself: the smallest normal value
// rounds down to a 15-digit text just below it, which reads as a denormal, and
// denormals print as "0". Both steps are the format's rules.
TEST(NumberToText, SmallestNormalReadsBackAsADenormal) {
  const std::string text = NumberToText(FromParts(1, -16382));
  EXPECT_EQ(text, "3.36210314311209E-4932");
  const Real back = TextToNumber(text);
  EXPECT_EQ(BitsOf(back).signAndExponent, 0) << "a denormal has the exponent field 0";
  EXPECT_NE(BitsOf(back).significand, 0u) << "and is not zero";
  EXPECT_EQ(NumberToText(back), "0");
}

// The encodings no arithmetic produces, as the FPU classifies them: an
// unnormal (exponent set, no integer bit) and a pseudo-infinity count as NaNs,
// a pseudo-denormal (exponent zero, integer bit set) as the tiny number it is.
// Normal values are told from these by their bits, so the bits must send
// each of them to the FPU's verdict, in both signs.
TEST(NumberToText, TheOddEncodingsPrintAsTheFpuClassifiesThem) {
  struct Row {
    const char* name;
    std::uint64_t significand;
    std::uint16_t exponent;
    const char* text;
  };
  const Row rows[] = {
      {"Unnormal", 0x4000000000000000ULL, 0x3FFF, "NAN"},
      {"UnnormalZeroSignificand", 0, 0x4000, "NAN"},
      {"PseudoInfinity", 0, 0x7FFF, "NAN"},
      {"PseudoNaN", 0x4000000000000000ULL, 0x7FFF, "NAN"},
      {"PseudoDenormal", 0x8000000000000001ULL, 0, "0"},
  };
  for (const Row& row : rows) {
    for (const std::uint16_t sign : {0, 0x8000}) {
      const Real x = ExtendedFromBits({row.significand, static_cast<std::uint16_t>(row.exponent | sign)});
      EXPECT_EQ(NumberToText(x), row.text) << row.name << (sign ? ", negative" : "");
    }
  }
}

// ---- the decimal separator ---------------------------------------------------

TEST(DecimalSeparator, CommaIsWrittenAndRead) {
  testing::SeparatorGuard comma(U',');
  EXPECT_EQ(NumberToText(R(12.6L)), "12,6");
  EXPECT_EQ(NumberToText(R(1.5e-20L)), "1,5E-20");
  EXPECT_EQ(NumberToText(TextToNumber("12,6")), "12,6");
  try {
    TextToNumber("12.6");
    FAIL();
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'12.6' is not a valid floating point value");
  }
}

TEST(DecimalSeparator, ANonAsciiSeparatorIsOneCharacter) {
  testing::SeparatorGuard arabic(U'\u066B');
  EXPECT_EQ(NumberToText(R(12.6L)), "12\u066B6");
  EXPECT_EQ(NumberToText(TextToNumber("-\u066B5")), "-0\u066B5");
  EXPECT_THROW(TextToNumber("12.6"), EConvertError);
}

TEST(DecimalSeparator, AChangeTouchesNoTextWrittenBefore) {
  const std::string written = NumberToText(R(12.6L));
  testing::SeparatorGuard comma(U',');
  EXPECT_EQ(written, "12.6");
  EXPECT_THROW(TextToNumber(written), EConvertError);
  EXPECT_EQ(NumberToText(R(12.6L)), "12,6");
}

// A writer handed its presentation reads and writes with that separator,
// whatever the process's is; the forms without one take the process's.
TEST(NumberConversions, TakeTheSeparatorOfThePresentationHandedDown) {
  const Presentation comma{Language::kBulgarian, U','}, point{Language::kEnglish, U'.'};
  const Presentation decimalSign{Language::kBulgarian, U'٫'};  // two bytes in UTF-8
  for (const char32_t process : {U'.', U',', U'٫'}) {
    testing::SeparatorGuard guard(process);
    EXPECT_EQ(NumberToText(TextToNumber("12,6", comma), comma), "12,6");
    EXPECT_EQ(NumberToText(TextToNumber("12.6", point), point), "12.6");
    EXPECT_EQ(NumberToText(TextToNumber("-0,0025", comma), point), "-0.0025");
    EXPECT_EQ(NumberToText(TextToNumber("1٫5E3", decimalSign), comma), "1500");
    EXPECT_EQ(NumberToText(TextToNumber("1.5", point), decimalSign), "1٫5");
    EXPECT_THROW(TextToNumber("12.6", comma), EConvertError);
    EXPECT_THROW(TextToNumber("12,6", point), EConvertError);
    const NumberReading reading = ReadNumberText("13,50", comma);
    EXPECT_EQ(reading.digits, "1350");
    EXPECT_EQ(reading.exponent, 2);
    std::array<char, kMaxNumberTextSize> buffer;
    const Real value = TextToNumber("-1.23456789012345e-4940", point);
    EXPECT_EQ(std::string(buffer.data(), WriteNumberText(value, buffer.data(), comma)), NumberToText(value, comma));
    // The process's own separator where none is handed down.
    EXPECT_EQ(NumberToText(TextToNumber("0.5", point)), NumberToText(Real(1) / 2, CurrentPresentation()));
  }
}

}  // namespace
}  // namespace veltara
