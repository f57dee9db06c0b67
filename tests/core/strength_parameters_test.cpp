// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strength_parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "separator_guard.h"

namespace veltara {
namespace {

// Checks which texts for ν, k and the allowable stress are refused as out of range, and how the
// refusal is worded. Each table row goes through FindParameterFault, which returns either nothing
// or one fault holding the parameter and its text; ParameterFaultText then turns such a fault into
// a message, tested separately below. A row whose refused is nullopt expects all three texts to be
// accepted.
struct ParameterRow {
  const char* name;
  std::string nu, k, allowable;
  std::optional<StrengthParameter> refused;
};
// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// ParameterRow.
void PrintTo(const ParameterRow& row, std::ostream* out) { *out << row.name; }

class StrengthParametersAre : public ::testing::TestWithParam<ParameterRow> {};

TEST_P(StrengthParametersAre, HeldToTheirRanges) {
  const ParameterRow& row = GetParam();
  SpaceTexts texts;
  texts.nu = row.nu;
  texts.k = row.k;
  texts.allowable = row.allowable;
  const std::optional<ParameterFault> fault = FindParameterFault(texts);
  // Must be an ASSERT: it leaves the test on a mismatch, so past the next line both optionals hold
  // a value and can be dereferenced.
  ASSERT_EQ(fault.has_value(), row.refused.has_value());
  if (!fault) return;
  EXPECT_EQ(fault->parameter, *row.refused);
  // Picks the row's text for the refused parameter, since the fault must carry it unchanged:
  // "1e300" stays "1e300".
  const std::string* text = *row.refused == StrengthParameter::kNu  ? &row.nu
                            : *row.refused == StrengthParameter::kK ? &row.k
                                                                    : &row.allowable;
  EXPECT_EQ(fault->text, *text);
}

// Accepted and refused rows sit on both sides of each limit: ν takes 0.5 but not
// 0.5000000000000001, and an empty allowable passes where "0" does not. NuBeforeK has three bad
// texts and expects only ν to be reported.
INSTANTIATE_TEST_SUITE_P(
    Table, StrengthParametersAre,
    ::testing::Values(
        ParameterRow{"Defaults", "0.3", "1", "", std::nullopt},
        ParameterRow{"NuZero", "0", "1", "", std::nullopt}, ParameterRow{"NuHalf", "0.5", "1", "", std::nullopt},
        ParameterRow{"NuNegativeZero", "-0", "1", "", std::nullopt},
        ParameterRow{"CastIronK", "0.3", "0.25", "160", std::nullopt},
        ParameterRow{"LargestK", "0.3", "1000", "", std::nullopt},
        ParameterRow{"HugeNu", "1e300", "1", "", StrengthParameter::kNu},
        ParameterRow{"NegativeNu", "-1", "1", "", StrengthParameter::kNu},
        ParameterRow{"NuAboveHalf", "0.6", "1", "", StrengthParameter::kNu},
        ParameterRow{"NuJustAboveHalf", "0.5000000000000001", "1", "", StrengthParameter::kNu},
        ParameterRow{"ZeroK", "0.3", "0", "", StrengthParameter::kK},
        ParameterRow{"NegativeK", "0.3", "-1", "", StrengthParameter::kK},
        ParameterRow{"HugeK", "0.3", "1e300", "", StrengthParameter::kK},
        ParameterRow{"NegativeAllowable", "0.3", "1", "-5", StrengthParameter::kAllowable},
        ParameterRow{"ZeroAllowable", "0.3", "1", "0", StrengthParameter::kAllowable},
        ParameterRow{"NuBeforeK", "2", "0", "0", StrengthParameter::kNu},
        // A text that is no number is the conversion's to name, not the range's.
        ParameterRow{"NoNumberIsLeftToTheConversion", "abc", "0", "", StrengthParameter::kK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrengthParameters, FaultTextNamesTheParameterInEachLanguage) {
  const ParameterFault nu{StrengthParameter::kNu, "0.6"};
  EXPECT_EQ(ParameterFaultText(nu, "--nu", Language::kEnglish), "--nu: '0.6' is out of range: ν is from 0 to 0.5");
  {
    // The comma shows in the bound the message prints, 0,5, while the quoted 0.6 keeps the point
    // it was given with.
    testing::SeparatorGuard guard(U',');
    EXPECT_EQ(ParameterFaultText(nu, "ν", Language::kBulgarian),
              "ν: „0.6“ е извън границите: ν е от 0 до 0,5 (ν: \"0.6\" e izvyn granicite: ν e ot 0 do 0,5)");
  }
  EXPECT_EQ(ParameterFaultText({StrengthParameter::kAllowable, "-5"}, "--allowable", Language::kEnglish),
            "--allowable: '-5' is out of range: [σ] is above 0, or empty for none");
}

}  // namespace
}  // namespace veltara
