// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strength_parameters.h"

#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/number_text.h"
#include "core/texts.h"

namespace veltara {
namespace {

// Judges the texts of ν, k and [σ] against their ranges and words the refusal. FindParameterFault
// converts each text and stops at the first number out of range; ParameterFaultText then builds
// the sentence from that fault. InRange decides by the bounds and RangeOf states them, so a
// changed bound must be changed in both; only k's upper bound is shared, through this constant.
constexpr int kLargestK = 1000;

std::optional<Real> Converted(const std::string& text) {
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    return std::nullopt;  // the sections' conversion names it
  }
}

// Both ends of ν's range are inside, and 1/2 is exact in binary, so ν = 0.5 passes; k and [σ]
// exclude zero, while k = 1000 still passes.
bool InRange(StrengthParameter parameter, const Real& value) {
  const Real zero = static_cast<Real>(0);
  switch (parameter) {
    case StrengthParameter::kNu: return !(value < zero) && !(value > static_cast<Real>(1) / static_cast<Real>(2));
    case StrengthParameter::kK: return value > zero && !(value > static_cast<Real>(kLargestK));
    case StrengthParameter::kAllowable: return value > zero;
  }
  return false;
}

Words RangeOf(StrengthParameter parameter) {
  switch (parameter) {
    case StrengthParameter::kNu:
      return WordsOf(TextId::kNuRange, {Words::Same(NumberToText(static_cast<Real>(1) / static_cast<Real>(2)))});
    case StrengthParameter::kK: return WordsOf(TextId::kKRange, {Words::Same(std::to_string(kLargestK))});
    case StrengthParameter::kAllowable: return WordsOf(TextId::kAllowableRange);
  }
  return {};
}

}  // namespace

std::optional<ParameterFault> FindParameterFault(const SpaceTexts& texts) {
  // The order here decides which fault is reported: with ν "0.6" and k "0", ν's.
  const std::pair<StrengthParameter, const std::string*> parameters[] = {
      {StrengthParameter::kNu, &texts.nu}, {StrengthParameter::kK, &texts.k},
      {StrengthParameter::kAllowable, &texts.allowable}};
  for (const auto& [parameter, text] : parameters) {
    // An empty [σ] means none was given; an empty ν or k still goes to the conversion.
    if (parameter == StrengthParameter::kAllowable && text->empty()) continue;
    const std::optional<Real> value = Converted(*text);
    // A text that did not convert is passed over and the loop goes on, so ν "abc" with k "0"
    // reports k.
    if (value && !InRange(parameter, *value)) return ParameterFault{parameter, *text};
  }
  return std::nullopt;
}

std::string ParameterFaultText(const ParameterFault& fault, std::string_view name, Language language) {
  return Say(WordsOf(TextId::kParameterOutOfRange,
                     {Words::Same(name), Words::Same(QuotedPrefix(fault.text)), RangeOf(fault.parameter)}),
             language);
}

}  // namespace veltara
