// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state in space's comparisons and scalings, which every family of its
// arithmetic uses (internal to the core): the order of two numbers of either
// arithmetic, the largest magnitude of a few, the power of two that scales a
// number to [1, 2), and the
// shares below which two roots are taken for one. The families stand on it:
// stress_space_twice_precision.h, stress_space_vectors.h,
// stress_space_principal_stresses.h, and stress_space_calculation.h on all.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "core/extended.h"
#include "core/real.h"

namespace veltara::space {

// Roots closer than this share of the state's largest principal stress (8
// units in the last place) are one repeated root: the deviator's cubic gives
// a double root no closer than that.
inline constexpr Real kRepeatShare = FromParts(1, -60);

// Two roots closer than this share of q (2^-24) are beyond Newton's steps
// from the arccos's start, which lies √(a unit in the last place) off.
inline constexpr Real kClosePairShare = FromParts(1, -24);

template <class Number>
bool Less(const Number& a, const Number& b) {
  return a.value() < b.value();
}
template <class Number>
bool IsZero(const Number& a) {
  return a.value() == Real(0);
}

// The largest magnitude of its arguments: |first|, replaced by each later one
// larger in magnitude, in their order (a NaN compares false: after the first
// it never takes the place).
template <class Number, std::same_as<Number>... More>
Number LargestMagnitude(const Number& first, const More&... more) {
  Number largest = Abs(first);
  ((Less(largest, Abs(more)) ? void(largest = Abs(more)) : void()), ...);
  return largest;
}
// The same of an array's entries.
template <class Number, std::size_t N>
Number LargestMagnitude(const std::array<Number, N>& entries) {
  Number largest = Abs(entries[0]);
  for (const Number& entry : entries) {
    if (Less(largest, Abs(entry))) largest = Abs(entry);
  }
  return largest;
}

// 2^−e for the largest entry's 2^e ≤ x < 2^(e+1) (x > 0), kept within the
// normal range: x · 2^−e lies in [1, 2), exactly. Read from the bits, the
// same in both arithmetics.
template <class Number>
Number PowerOfTwoToOne(const Number& x) {
  constexpr int kLargestShift = 16000;
  const ExtendedBits bits = BitsOf(x.value());
  int exponent = (bits.signAndExponent & kExponentMask) - kExponentBias;
  if ((bits.signAndExponent & kExponentMask) == 0) {  // a denormal: its leading bit says
    exponent = 1 - kExponentBias;
    for (std::uint64_t significand = bits.significand; significand != 0 && !(significand & kExplicitIntegerBit);
         significand <<= 1) {
      --exponent;
    }
  }
  const int shift = exponent > kLargestShift ? kLargestShift : exponent < -kLargestShift ? -kLargestShift : exponent;
  return Number(FromParts(1, -shift));
}

}  // namespace veltara::space
