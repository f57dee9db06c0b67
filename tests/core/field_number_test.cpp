// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/field_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "separator_guard.h"

namespace veltara {
namespace {

using testing::SeparatorGuard;

// Checks how text typed into a number field becomes a number, and what error text is made when it
// can't. A table gives each typed string with the text expected under a '.' and under a ','
// separator, and the parameterized test runs both. The separator is state shared with the number
// conversions, so a SeparatorGuard sets it before any of them runs. The remaining tests cover the
// parsed value, the two-script message and the shortening of long quotes.
struct FieldRow {
  const char* name;
  std::string typed;
  std::optional<std::string> dotText;    // with the separator '.'
  std::optional<std::string> commaText;  // with the separator ','
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldRow.
void PrintTo(const FieldRow& row, std::ostream* out) { *out << row.name; }

class FieldNumberReads : public ::testing::TestWithParam<FieldRow> {};

// Either mark gives the report's reading in either locale, and the value is
// the one the report gives its own text.
TEST_P(FieldNumberReads, EitherMarkInEitherSeparator) {
  const FieldRow& row = GetParam();
  for (const auto& [separator, expected] : {std::pair{U'.', row.dotText}, std::pair{U',', row.commaText}}) {
    // Lives to the end of the pass, since the TextToNumber calls below read text written with this
    // same separator.
    SeparatorGuard guard(separator);
    const std::optional<std::string> text = FieldNumberText(row.typed);
    EXPECT_EQ(text, expected) << "separator " << static_cast<char>(separator);
    if (text && expected) {
      EXPECT_EQ(TextToNumber(*text), TextToNumber(*expected));
    }
  }
}

// The Nul row passes its length, 5 + 1 + 4 = 10 bytes; without it the string would end at the NUL
// and read as a plain 13.51.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldNumberReads,
    ::testing::Values(
        FieldRow{"Dot", "13.51", "13.51", "13,51"}, FieldRow{"Comma", "13,51", "13.51", "13,51"},
        FieldRow{"Whole", "37", "37", "37"}, FieldRow{"LeadingMark", ",5", ".5", ",5"},
        FieldRow{"HyphenMinus", "-2.5", "-2.5", "-2,5"}, FieldRow{"MinusSign", "\u22122,5", "-2.5", "-2,5"},
        FieldRow{"MinusSignInExponent", "1,2E\u22123", "1.2E-3", "1,2E-3"},
        FieldRow{"PlusSign", "+4", "+4", "+4"},
        FieldRow{"BlanksAround", " \t13,51 ", "13.51", "13,51"},
        FieldRow{"NoBreakSpacesAround", "\u00A013.51\u202F", "13.51", "13,51"},
        FieldRow{"Empty", "", std::nullopt, std::nullopt}, FieldRow{"OnlyBlanks", "  ", std::nullopt, std::nullopt},
        FieldRow{"Letters", "abc", std::nullopt, std::nullopt},
        FieldRow{"TwoMarks", "1,234.5", std::nullopt, std::nullopt},
        FieldRow{"BlankInside", "13 51", std::nullopt, std::nullopt},
        FieldRow{"TrailingJunk", "13.5x", std::nullopt, std::nullopt},
        FieldRow{"Nul", std::string("13.51\0junk", 10), std::nullopt, std::nullopt},
        FieldRow{"TwoMinusSigns", "\u2212-1", std::nullopt, std::nullopt},
        FieldRow{"BeyondTheRange", "1e5000", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldNumber, ValueIsTheReportsOwnDigits) {
  SeparatorGuard guard(U',');
  EXPECT_EQ(NumberToText(FieldNumber("θ", "104.949")), "104,949");
  EXPECT_EQ(FieldNumber("θ", "\u221289.9999999999999"), TextToNumber("-89,9999999999999"));
}

TEST(FieldNumber, ErrorNamesTheFieldAndTheTextInBothScripts) {
  try {
    ReadFieldNumber("σz", "13.5x");
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.message(), "σz: „13.5x“ не е число (σz: \"13.5x\" ne e 4islo)");
  }
}

TEST(FieldNumber, LongTextIsQuotedByItsPrefix) {
  const std::string megabyte(1 << 20, '7');
  const std::string message = FieldErrorText("Bn", megabyte + "x");
  EXPECT_LT(message.size(), 200u);
  EXPECT_NE(message.find("„" + std::string(kQuotedPrefixLength, '7') + "…“"), std::string::npos) << message;
  // Counted in characters, never cutting one: 40 Cyrillic letters are 80 bytes.
  const std::string cyrillic = [] {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "ж";
    return text;
  }();
  // ж is two bytes in UTF-8, so the cut falls at byte 2 * kQuotedPrefixLength; the 50 letters must
  // outnumber that limit for the ellipsis to appear.
  EXPECT_EQ(QuotedPrefix(cyrillic), cyrillic.substr(0, 2 * kQuotedPrefixLength) + "…");
  // Text of exactly the limit comes back whole, with no ellipsis.
  EXPECT_EQ(QuotedPrefix(cyrillic.substr(0, 2 * kQuotedPrefixLength)), cyrillic.substr(0, 2 * kQuotedPrefixLength));
}

}  // namespace
}  // namespace veltara
