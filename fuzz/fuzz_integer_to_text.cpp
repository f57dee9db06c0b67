// SPDX-License-Identifier: GPL-3.0-or-later
// IntegerToText on every 32-bit value: the text is the plain decimal form and
// reads back through TextToInteger to the same integer, as do the forms a user
// may type for it (leading spaces, an explicit '+', the '$' hexadecimal form).
//
// Input: 4 bytes, little-endian; shorter inputs are padded with zeros.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "fuzz_support.h"

namespace {

using veltara::fuzz::Expect;

std::int32_t ReadBack(const std::string& text, std::int32_t value) {
  try {
    return veltara::TextToInteger(text);
  } catch (const veltara::EConvertError& error) {
    veltara::fuzz::Finding("TextToInteger('" + text + "'), written for " + std::to_string(value) +
                           ", failed: " + error.message());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t bits = 0;
  for (std::size_t k = 0; k < 4 && k < size; ++k) bits |= static_cast<std::uint32_t>(data[k]) << (8 * k);
  const auto value = static_cast<std::int32_t>(bits);

  const std::string text = veltara::IntegerToText(value);
  const std::string expectedText = std::to_string(value);
  Expect(text == expectedText, "IntegerToText(" + expectedText + ") gave '" + veltara::fuzz::Escaped(text) + "'");

  const std::string name = " of " + expectedText;
  Expect(ReadBack(text, value) == value, "TextToInteger(IntegerToText(x)) != x" + name);
  Expect(ReadBack("  " + text, value) == value, "leading spaces change the value" + name);
  if (value >= 0) Expect(ReadBack("+" + text, value) == value, "an explicit '+' changes the value" + name);

  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", bits);
  Expect(ReadBack(hex, value) == value, std::string("'") + hex + "' does not read as " + expectedText);
  std::snprintf(hex, sizeof hex, "0x%08x", bits);
  Expect(ReadBack(hex, value) == value, std::string("'") + hex + "' does not read as " + expectedText);
  return 0;
}
