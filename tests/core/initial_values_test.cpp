// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/initial_values.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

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
