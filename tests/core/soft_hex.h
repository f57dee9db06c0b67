// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bits of a software extended value as the tests print them, sign and
// exponent then significand: "0x3FFF:8000000000000000" is 1. One definition
// for every test: the comparisons print both sides with it, so two spellings
// of one value must never meet.

#include <cstdio>
#include <string>

#include "core/soft_extended.h"

namespace veltara::testing {

inline std::string Hex(SoftExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%04X:%016llX", x.signAndExponent(),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

}  // namespace veltara::testing
