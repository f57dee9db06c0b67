// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test constants written as long double literals (12.6L, 0x1p-16382L), as the
// calculation's Real in either arithmetic. Where long double is the x87
// format the bits carry over as they are; where it is a 128-bit quad (ARM64,
// WebAssembly) the literal is rounded to the nearest extended value, ties to
// even, which for a decimal literal is the extended value nearest it (the
// quad lies within 2^-113 of the decimal, and no decimal of a test lands on
// an extended halfway point).

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>

#include "core/real.h"

namespace veltara::testing {

static_assert(std::numeric_limits<long double>::digits == 64 || std::numeric_limits<long double>::digits == 113,
              "long double is the x87 format or a quad");

inline Real R(long double value) {
  // Outside the branches: R is no template, so a discarded branch is still
  // compiled, static assertions included.
  static_assert(std::numeric_limits<long double>::digits == 64 || std::numeric_limits<long double>::digits == 113,
                "long double is the x87 format or a quad");
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return ExtendedFromBits(bits);
  } else {
    // IEEE quad, little-endian: 112 fraction bits, a 15-bit exponent with the
    // x87 format's own bias, the sign.
    std::uint64_t low, high;
    std::memcpy(&low, &value, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&value) + sizeof low, sizeof high);
    const auto signAndExponent = static_cast<std::uint16_t>(high >> 48);
    const std::uint16_t exponent = signAndExponent & kExponentMask;
    const std::uint64_t fractionHigh = high & 0xFFFFFFFFFFFFULL;  // fraction bits 64–111
    // The 64 leading bits of the 113-bit significand, and the 49 dropped.
    const std::uint64_t integerBit = exponent == 0 ? 0 : kExplicitIntegerBit;
    std::uint64_t significand = integerBit | (fractionHigh << 15) | (low >> 49);
    const std::uint64_t dropped = low & ((std::uint64_t{1} << 49) - 1);
    const std::uint64_t half = std::uint64_t{1} << 48;
    std::uint16_t resultExponent = signAndExponent;
    if (exponent != kExponentMask && (dropped > half || (dropped == half && (significand & 1)))) {
      ++significand;
      if (significand == 0) {  // carried out of all 64 bits
        significand = kExplicitIntegerBit;
        ++resultExponent;
      } else if (exponent == 0 && (significand & kExplicitIntegerBit)) {
        ++resultExponent;  // a denormal rounded up to the smallest normal
      }
    }
    return ExtendedFromBits({significand, resultExponent});
  }
}

}  // namespace veltara::testing

#if VELTARA_SOFT_ARITHMETIC
namespace veltara {
// How gtest shows a Real of the software arithmetic in a failed assertion:
// its 80 bits, sign and exponent then significand, as the FPU stores them
// (gtest prints a long double by itself).
inline void PrintTo(const SoftExtended& value, std::ostream* out) {
  const std::ios_base::fmtflags flags = out->flags();
  const char fill = out->fill();
  *out << std::hex << std::uppercase << std::setfill('0') << "0x" << std::setw(4) << value.signAndExponent() << ':'
       << std::setw(16) << value.significand();
  out->flags(flags);
  out->fill(fill);
}
}  // namespace veltara
#endif
