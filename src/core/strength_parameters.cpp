// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strength_parameters.h"

#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/number_text.h"

namespace veltara {
namespace {

constexpr int kLargestK = 1000;

std::optional<Real> Converted(const std::string& text) {
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    return std::nullopt;  // the sections' conversion names it
  }
}

bool InRange(StrengthParameter parameter, const Real& value) {
  const Real zero = static_cast<Real>(0);
  switch (parameter) {
    case StrengthParameter::kNu: return !(value < zero) && !(value > static_cast<Real>(1) / static_cast<Real>(2));
    case StrengthParameter::kK: return value > zero && !(value > static_cast<Real>(kLargestK));
    case StrengthParameter::kAllowable: return value > zero;
  }
  return false;
}

struct RangeWording {
  std::string english, bulgarian, latin;
};

RangeWording RangeOf(StrengthParameter parameter) {
  const std::string half = NumberToText(static_cast<Real>(1) / static_cast<Real>(2));
  const std::string largest = std::to_string(kLargestK);
  switch (parameter) {
    case StrengthParameter::kNu: return {"ν is from 0 to " + half, "ν е от 0 до " + half, "ν e ot 0 do " + half};
    case StrengthParameter::kK:
      return {"k is above 0 and at most " + largest, "k е над 0 и най-много " + largest,
              "k e nad 0 i nai-mnogo " + largest};
    case StrengthParameter::kAllowable:
      return {"[σ] is above 0, or empty for none", "[σ] е над 0 или празно, ако няма",
              "[σ] e nad 0 ili prazno, ako nqma"};
  }
  return {};
}

}  // namespace

std::optional<ParameterFault> FindParameterFault(const SpaceTexts& texts) {
  const std::pair<StrengthParameter, const std::string*> parameters[] = {
      {StrengthParameter::kNu, &texts.nu}, {StrengthParameter::kK, &texts.k},
      {StrengthParameter::kAllowable, &texts.allowable}};
  for (const auto& [parameter, text] : parameters) {
    if (parameter == StrengthParameter::kAllowable && text->empty()) continue;
    const std::optional<Real> value = Converted(*text);
    if (value && !InRange(parameter, *value)) return ParameterFault{parameter, *text};
  }
  return std::nullopt;
}

std::string ParameterFaultText(const ParameterFault& fault, std::string_view name, Language language) {
  const RangeWording range = RangeOf(fault.parameter);
  const std::string quoted = QuotedPrefix(fault.text);
  const std::string field(name);
  if (language == Language::kEnglish) return field + ": '" + quoted + "' is out of range: " + range.english;
  return field + ": „" + quoted + "“ е извън границите: " + range.bulgarian + " (" + field + ": \"" + quoted +
         "\" e izvyn granicite: " + range.latin + ")";
}

}  // namespace veltara
