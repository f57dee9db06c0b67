// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the numbers typed into our own fields, and the teacher
// page's rules and messages, on any bytes under each decimal separator:
//   - a text the field reader takes is one TextToNumber reads, and reading
//     it again gives it back unchanged;
//   - a text TextToNumber reads, with no decimal mark, minus sign, blank or
//     NUL of the field's own, gives the same value through the field;
//   - a refusal quotes a short prefix of the text, so that its message stays
//     short whatever was pasted;
//   - the points, the follow-on credit and the page's words for any message
//     end in a value or AnswersError, nothing else.
//
// Input: byte 0 chooses the separator (as fuzz_text_to_number's), the rest
// is the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/field_number.h"
#include "core/number_text.h"
#include "fuzz_support.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"
#include "teacher/message.h"

namespace {

using veltara::fuzz::Escaped;
using veltara::fuzz::Expect;

// The longest message: the field's name, the words and twice the quoted
// prefix of at most kQuotedPrefixLength characters of four bytes, and "…".
constexpr std::size_t kLongestMessage = 100 + 2 * (4 * veltara::kQuotedPrefixLength + 3);

bool HoldsFieldCharacters(std::string_view text) {
  return text.find_first_of(std::string_view(".,\t\0", 4)) != std::string_view::npos ||
         text.find("\u2212") != std::string_view::npos || text.find("\u00A0") != std::string_view::npos ||
         text.find("\u202F") != std::string_view::npos || text.find("\u2007") != std::string_view::npos ||
         text.find("\u2009") != std::string_view::npos || text.starts_with(' ') || text.ends_with(' ');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltara;
  const std::string text(fuzz::TakeSeparatorSelector(data, size));

  const std::optional<std::string> read = FieldNumberText(text);
  if (read) {
    try {
      TextToNumber(*read);
    } catch (const Exception&) {
      fuzz::Finding("the field took '" + Escaped(text) + "' as '" + Escaped(*read) + "', which does not convert");
    }
    Expect(FieldNumberText(*read) == read, "reading '" + Escaped(*read) + "' again changed it");
  } else {
    try {
      ReadFieldNumber("σz", text);
      fuzz::Finding("ReadFieldNumber took '" + Escaped(text) + "', which FieldNumberText refused");
    } catch (const EConvertError& error) {
      Expect(error.message().size() <= kLongestMessage, "a message of " + std::to_string(error.message().size()) +
                                                            " bytes for '" + Escaped(text.substr(0, 60)) + "'");
    }
  }
  if (!HoldsFieldCharacters(text)) {
    std::optional<Real> own;
    try {
      own = TextToNumber(text);
    } catch (const Exception&) {
    }
    if (own) {
      Expect(read.has_value(), "the field refused '" + Escaped(text) + "', which the report reads");
      if (read) {
        const Real field = TextToNumber(*read);
        Expect(NumberToText(field) == NumberToText(*own), "the field read '" + Escaped(text) + "' otherwise");
      }
    }
  }
  ForgetArithmeticFaults();

  try {
    teacher::GradingRules rules;
    teacher::ParsePoints(text, rules, teacher::DecimalMarks::kEither);
  } catch (const teacher::AnswersError& error) {
    const std::string page = error.message().said(Language::kBulgarian);
    Expect(page.size() <= 2 * kLongestMessage + 200, "the points' message has " + std::to_string(page.size()) +
                                                         " bytes");
  }
  try {
    const double credit = teacher::ParseFollowOnCredit(text, teacher::DecimalMarks::kEither);
    Expect(credit >= 0 && credit <= 1, "a credit of " + std::to_string(credit) + " from '" + Escaped(text) + "'");
  } catch (const teacher::AnswersError&) {
  }
  return 0;
}
