// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/initial_values.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/stress_report.h"
#include "separator_guard.h"

namespace veltara {
namespace {

using namespace std::string_literals;

struct DerivedRow {
  const char* name;
  std::string facultyNumber;
  InitialValues values;
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const DerivedRow& row, std::ostream* out) { *out << row.name; }

class DeriveInitialValuesFrom : public ::testing::TestWithParam<DerivedRow> {};

TEST_P(DeriveInitialValuesFrom, FirstFourDigits) {
  const Derivation derivation = DeriveInitialValues(GetParam().facultyNumber);
  ASSERT_TRUE(derivation.succeeded()) << derivation.failure->what();
  EXPECT_EQ(derivation.produced, 4);
  EXPECT_EQ(derivation.values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DeriveInitialValuesFrom,
    ::testing::Values(DerivedRow{"Default", "30861", {"8", "12.6", "4", "37"}},
                      DerivedRow{"FourDigits", "3086", {"8", "12.6", "4", "37"}},
                      DerivedRow{"AllZeros", "0000", {"2", "5", "4", "20"}},
                      DerivedRow{"AllNines", "9999", {"-11", "-15.8", "-13", "-56"}},
                      DerivedRow{"Odd", "1357", {"-9", "-13", "-7", "-36"}},
                      DerivedRow{"Even", "2468", {"10", "14.2", "8", "40"}},
                      DerivedRow{"Ascending", "1234", {"6", "-9.6", "6", "30"}},
                      DerivedRow{"ZeroNine", "0909", {"-11", "14", "-13", "-38"}},
                      DerivedRow{"Descending", "4321", {"-3", "6.4", "-7", "-30"}},
                      DerivedRow{"TailIgnored", "30861abc", {"8", "12.6", "4", "37"}},
                      DerivedRow{"TailWithCyrillicIgnored", "3086жж", {"8", "12.6", "4", "37"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the derivation stops decides which boxes the window writes.
struct FailureRow {
  const char* name;
  std::string facultyNumber;
  int produced;
  InitialValues values;  // what was produced; the rest empty
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class DeriveInitialValuesStops : public ::testing::TestWithParam<FailureRow> {};

TEST_P(DeriveInitialValuesStops, AtTheFirstCharacterConsultedThatIsNoDigit) {
  const Derivation derivation = DeriveInitialValues(GetParam().facultyNumber);
  ASSERT_FALSE(derivation.succeeded());
  EXPECT_EQ(derivation.produced, GetParam().produced);
  EXPECT_EQ(derivation.values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    FailureTable, DeriveInitialValuesStops,
    ::testing::Values(FailureRow{"ThreeCharacters", "123", 0, {}}, FailureRow{"Empty", "", 0, {}},
                      FailureRow{"FourthIsALetter", "12ab", 0, {}},
                      FailureRow{"ThirdIsAPoint", "12.5", 1, {"-7", "", "", ""}},
                      FailureRow{"SecondIsALetter", "1x34", 2, {"6", "-9.6", "", ""}},
                      FailureRow{"FirstIsABlank", " 1234", 3, {"-5", "8.4", "-5", ""}},
                      // Characters, not bytes: ж is one character, the third.
                      FailureRow{"ThirdIsCyrillic", "12ж4", 1, {"6", "", "", ""}},
                      FailureRow{"FourthIsNul", "123\0"s, 0, {}},
                      FailureRow{"SignIsNoDigit", "+123", 3, {"-5", "8.4", "-5", ""}},
                      FailureRow{"FullWidthDigit", "123４", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeriveInitialValues, FailureCarriesTheConversionMessage) {
  const Derivation derivation = DeriveInitialValues("12ж4");
  ASSERT_TRUE(derivation.failure);
  EXPECT_STREQ(derivation.failure->what(), "'ж' is not a valid integer value");
  EXPECT_STREQ(DeriveInitialValues("12").failure->what(), "'' is not a valid integer value");
}

TEST(DeriveInitialValues, WritesSigmaYWithTheCurrentSeparator) {
  testing::SeparatorGuard comma(U',');
  EXPECT_EQ(DeriveInitialValues("30861").values.sigmaY, "12,6");
}

// The step the window uses for σy reads σx from the text it is given (the
// σx box), not from the faculty number, and that text must be an integer.
TEST(DeriveSigmaY, TakesSigmaXFromTheGivenText) {
  EXPECT_EQ(DeriveSigmaY("30861", "8"), "12.6");
  EXPECT_EQ(DeriveSigmaY("30861", "-9"), "13.6");  // |−9| + 3 + 0.2·8
  EXPECT_EQ(DeriveSigmaY("1357", "-9"), "-13");
  try {
    DeriveSigmaY("30861", "8.5");
    FAIL() << "a σx text that is no integer must fail";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'8.5' is not a valid integer value");
  }
}

// Every four-digit number gives values of the documented shape, and a report
// that runs to its end with the check lines −1 and 90.
TEST(DeriveInitialValues, EveryFourDigitNumberGivesACompleteReport) {
  for (int n = 0; n <= 9999; ++n) {
    char number[5];
    std::snprintf(number, sizeof number, "%04d", n);
    const Derivation derivation = DeriveInitialValues(number);
    ASSERT_TRUE(derivation.succeeded()) << number;
    const int d1 = number[0] - '0', d2 = number[1] - '0', d3 = number[2] - '0', d4 = number[3] - '0';
    const int sign4 = d4 % 2 ? -1 : 1;
    ASSERT_EQ(derivation.values.sigmaX, std::to_string(sign4 * (d4 + 2))) << number;
    ASSERT_EQ(derivation.values.tauXY, std::to_string((d2 % 2 ? -1 : 1) * (d2 + 4))) << number;
    ASSERT_EQ(derivation.values.alpha, std::to_string(sign4 * (d1 + d2 + d3 + d4 + 20))) << number;
    // σy has at most one decimal: tenths computed in integers.
    const int tenths = (d3 % 2 ? -1 : 1) * ((d4 + 2 + 3) * 10 + 2 * d3);
    std::string expected = std::to_string(tenths / 10);
    if (tenths % 10 != 0) expected += "." + std::to_string(std::abs(tenths % 10));
    ASSERT_EQ(derivation.values.sigmaY, expected) << number;

    const StressFigures figures = SolveStressFigures(derivation.values);
    ASSERT_TRUE(figures.complete) << number;
    ASSERT_EQ(*figures[Quantity::TanProduct], "-1") << number;
    ASSERT_EQ(*figures[Quantity::AlfaDifference], "90") << number;
    ASSERT_EQ(*figures[Quantity::SumB], *figures[Quantity::SumSigma]) << number;
  }
}

// ---- variants ---------------------------------------------------------------

struct VariantRow {
  const char* name;
  std::string facultyNumber;
  int variant;
  InitialValues values;
};
void PrintTo(const VariantRow& row, std::ostream* out) { *out << row.name; }

class DeriveVariant : public ::testing::TestWithParam<VariantRow> {};

// The worked examples of docs/variants.md.
TEST_P(DeriveVariant, FromTheFourDigitsAndTheVariant) {
  const Derivation derivation = DeriveInitialValues(GetParam().facultyNumber, GetParam().variant);
  ASSERT_TRUE(derivation.succeeded()) << derivation.failure->what();
  EXPECT_EQ(derivation.produced, 4);
  EXPECT_EQ(derivation.values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DeriveVariant,
    ::testing::Values(VariantRow{"DefaultVariant0", "30861", 0, {"8", "12.6", "4", "37"}},
                      VariantRow{"DefaultVariant1", "30861", 1, {"2", "-5", "13", "-51"}},
                      VariantRow{"DefaultVariant2", "30861", 2, {"7", "-10.6", "8", "21"}},
                      VariantRow{"TailIgnored", "30861abc", 2, {"7", "-10.6", "8", "21"}},
                      VariantRow{"AllZerosVariant1", "0000", 1, {"9", "-13.2", "-5", "33"}},
                      VariantRow{"AllNinesVariant999", "9999", 999, {"-2", "-5.2", "8", "-23"}},
                      // The draw is variant 0's own exercise (σx -7, σy 10.8, τxy -5, α -30), one
                      // of 12 among the 10,000 numbers' 9,990,000 variants: τxy's sign turns.
                      VariantRow{"DrawOfVariant0TurnsTauXY", "0145", 270, {"-7", "10.8", "5", "-30"}},
                      VariantRow{"AnotherDrawOfVariant0", "5026", 677, {"8", "11.4", "-4", "33"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeriveVariant, WritesSigmaYWithTheCurrentSeparator) {
  testing::SeparatorGuard comma(U',');
  EXPECT_EQ(DeriveInitialValues("30861", 2).values.sigmaY, "-10,6");
}

// A variant is drawn from all four digits at once: a faculty number that fails
// fails with nothing produced, with the message of the first bad character in
// the order 4th, 3rd, 2nd, 1st.
TEST(DeriveVariant, FailsBeforeProducingAnything) {
  for (const auto& [number, message] : {std::pair{"12ж4", "'ж' is not a valid integer value"},
                                        {"1x34", "'x' is not a valid integer value"},
                                        {"12", "'' is not a valid integer value"},
                                        {"", "'' is not a valid integer value"}}) {
    const Derivation derivation = DeriveInitialValues(number, 7);
    ASSERT_TRUE(derivation.failure) << number;
    EXPECT_STREQ(derivation.failure->what(), message) << number;
    EXPECT_EQ(derivation.produced, 0) << number;
    EXPECT_EQ(derivation.values, InitialValues{}) << number;
  }
}

TEST(DeriveVariant, RefusesAVariantOutOfRange) {
  EXPECT_THROW(DeriveInitialValues("30861", -1), std::invalid_argument);
  EXPECT_THROW(DeriveInitialValues("30861", kLargestVariant + 1), std::invalid_argument);
}

TEST(ParseVariant, TakesOneToThreeAsciiDigits) {
  const std::tuple<std::string, std::optional<int>> rows[] = {
      {"0", 0},           {"3", 3},          {"042", 42},          {"999", 999},
      {"", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt}, {"+3", std::nullopt},
      {"-1", std::nullopt}, {"1000", std::nullopt}, {"0003", std::nullopt}, {"3.0", std::nullopt},
      {"3a", std::nullopt}, {"\xD9\xA3", std::nullopt} /* Arabic-Indic three */, {"3\0"s, std::nullopt},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(ParseVariant(text), expected) << "'" << text << "'";
}

// The rule of docs/variants.md worked out here in integers (σy in tenths), as
// a reader of the documentation would: variant K of N = d1d2d3d4.
InitialValues DocumentedVariant(int number, int variant) {
  std::uint32_t h = Mix32(static_cast<std::uint32_t>(number * 1000 + variant));
  const auto take = [&h](std::uint32_t count) {
    const int drawn = static_cast<int>(h % count);
    h /= count;
    return drawn;
  };
  const int b = take(10), p = take(2), c = take(10), q = take(2), e = take(10), r = take(2), s = take(37), u = take(2);
  const int sigmaX = (p ? -1 : 1) * (b + 2);
  const int tenths = (q ? -1 : 1) * ((b + 2 + 3) * 10 + 2 * c);
  std::string sigmaY = (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10);
  if (tenths % 10 != 0) sigmaY += "." + std::to_string(std::abs(tenths % 10));
  int tauXY = (r ? -1 : 1) * (e + 4);
  const int alpha = (u ? -1 : 1) * (s + 20);
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04d", number);
  InitialValues values{std::to_string(sigmaX), sigmaY, std::to_string(tauXY), std::to_string(alpha)};
  if (values == DeriveInitialValues(digits).values) values.tauXY = std::to_string(-tauXY);
  return values;
}

TEST(Mix32, IsMurmurHash3sFinaliser) {
  EXPECT_EQ(Mix32(0), 0u);
  EXPECT_EQ(Mix32(1), 0x514E28B7u);
  EXPECT_EQ(Mix32(3086001), 2470963800u);
}

// Every faculty number in a sample of variants: the documented values, each in
// its variant-0 range and shape (so never variant 0's own exercise), and a
// report that runs to its end with the check lines −1 and 90. The whole run
// over all 1000 variants is tests/cli/variants_whole_run.py.
TEST(DeriveVariant, EveryFourDigitNumberKeepsTheRangesAndRunsToItsEnd) {
  for (const int variant : {1, 2, 3, 500, 998, 999}) {
    for (int n = 0; n <= 9999; ++n) {
      char number[5];
      std::snprintf(number, sizeof number, "%04d", n);
      const Derivation derivation = DeriveInitialValues(number, variant);
      ASSERT_TRUE(derivation.succeeded()) << number << " variant " << variant;
      ASSERT_EQ(derivation.values, DocumentedVariant(n, variant)) << number << " variant " << variant;
      ASSERT_NE(derivation.values, DeriveInitialValues(number).values) << number << " variant " << variant;
      const int sigmaX = std::abs(std::stoi(derivation.values.sigmaX));
      const int tauXY = std::abs(std::stoi(derivation.values.tauXY));
      const int alpha = std::abs(std::stoi(derivation.values.alpha));
      const double sigmaY = std::abs(std::stod(derivation.values.sigmaY));
      ASSERT_TRUE(sigmaX >= 2 && sigmaX <= 11 && tauXY >= 4 && tauXY <= 13 && alpha >= 20 && alpha <= 56 &&
                  sigmaY >= 5 && sigmaY <= 15.8 && sigmaY > sigmaX)
          << number << " variant " << variant;
      const StressFigures figures = SolveStressFigures(derivation.values);
      ASSERT_TRUE(figures.complete) << number << " variant " << variant;
      ASSERT_EQ(*figures[Quantity::TanProduct], "-1") << number << " variant " << variant;
      ASSERT_EQ(*figures[Quantity::AlfaDifference], "90") << number << " variant " << variant;
    }
  }
}

// The 1000 variants of a faculty number are 1000 exercises or nearly: of 592 000
// possible, a draw repeats about once in a thousand variants.
TEST(DeriveVariant, AFacultyNumbersVariantsDifferFromOneAnother) {
  std::size_t fewest = kLargestVariant + 1;
  for (int n = 0; n <= 9999; n += 37) {
    char number[5];
    std::snprintf(number, sizeof number, "%04d", n);
    std::set<std::tuple<std::string, std::string, std::string, std::string>> exercises;
    for (int variant = 0; variant <= kLargestVariant; ++variant) {
      const InitialValues v = DeriveInitialValues(number, variant).values;
      exercises.emplace(v.sigmaX, v.sigmaY, v.tauXY, v.alpha);
    }
    fewest = std::min(fewest, exercises.size());
  }
  EXPECT_GE(fewest, 990u);
}

TEST(IntegerPower, MultipliesWithWrapAround) {
  EXPECT_EQ(IntegerPower(-1, 0), 1);
  EXPECT_EQ(IntegerPower(-1, 1), -1);
  EXPECT_EQ(IntegerPower(-1, 8), 1);
  EXPECT_EQ(IntegerPower(-1, 9), -1);
  EXPECT_EQ(IntegerPower(3, 4), 81);
  EXPECT_EQ(IntegerPower(2, 31), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(IntegerPower(2, 32), 0);
  EXPECT_EQ(IntegerPower(7, -3), 1);  // no caller passes a negative exponent
}

}  // namespace
}  // namespace veltara
