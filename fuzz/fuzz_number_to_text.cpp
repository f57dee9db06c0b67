// SPDX-License-Identifier: GPL-3.0-or-later
// NumberToText on every bit pattern of the 80-bit extended format, including
// denormals, pseudo-denormals, unnormals, NaNs and the infinities: a text of the
// general format comes out for each, and a finite value survives the round trip
// TextToNumber(NumberToText(x)) printing as the same text.
//
// Input: bytes 0 … 9 are the value in memory order (significand, then sign and
// exponent); byte 10, if present, chooses the decimal separator. Shorter inputs
// are padded with zeros.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "fuzz_support.h"
#include "general_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[sizeof(long double)] = {};  // 16 on x86-64, of which 10 carry the value
  std::memcpy(bytes, data, size < 10 ? size : 10);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  veltara::SetDecimalSeparator(size > 10 ? veltara::fuzz::SeparatorFromSelector(data[10]) : U'.');

  const std::string text = veltara::NumberToText(x);
  veltara::fuzz::ExpectArithmeticMode("NumberToText");
  const long p = veltara::fuzz::ExpectGeneralFormat(x, text, "");
  veltara::fuzz::ExpectRoundTrip(x, text, p, "");
  return 0;
}
