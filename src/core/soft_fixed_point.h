// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-point fractions of N 64-bit limbs, and their rounding to the nearest
// extended value: the working numbers of the correctly rounded sine, cosine
// and arctangent (soft_trigonometry.cpp). Internal to the software
// arithmetic.
//
// A Fixed<N> holds the fraction w / 2^(64N), w[0] its least significant limb.
// Every product is truncated, so each operation adds less than one unit of
// the last limb; an Approximation carries the count of such units beside its
// value, and RoundToNearest uses it for Ziv's test.
//
// Worked example (N = 2): the fraction 3/4 is w[1] = 0xC000000000000000,
// w[0] = 0; as an Approximation with exponent 1 it stands for 3/4 · 2 = 1.5,
// and RoundToNearest packs it as 0x3FFF:C000000000000000 whatever its error
// up to 2^63 units, for nothing near it is a midpoint.

#include <cstdint>

#include "core/soft_extended.h"

namespace veltara::soft::detail {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

inline constexpr u64 kTopBit = 0x8000000000000000ULL;

template <int N>
struct Fixed {
  u64 w[N] = {};
};

// The first N limbs of a 256-bit table constant (most significant first there).
template <int N>
Fixed<N> FromTable(const u64 (&limbs)[4]) {
  Fixed<N> f;
  for (int i = 0; i < N; ++i) f.w[N - 1 - i] = limbs[i];
  return f;
}

template <int N>
bool IsZero(const Fixed<N>& a) {
  u64 any = 0;
  for (u64 limb : a.w) any |= limb;
  return any == 0;
}

template <int N>
int LeadingZeros(const Fixed<N>& a) {
  for (int i = N - 1; i >= 0; --i)
    if (a.w[i] != 0) return (N - 1 - i) * 64 + __builtin_clzll(a.w[i]);
  return 64 * N;
}

// 64 bits of the integer held in limbs[0..count), starting at bit `bit` (which
// may be negative or run past the end: those bits read as zero).
inline u64 BitsAt(const u64* limbs, int count, int bit) {
  const auto limbAt = [&](int i) -> u64 { return i >= 0 && i < count ? limbs[i] : 0; };
  const int index = bit >= 0 ? bit / 64 : -((-bit + 63) / 64);
  const int shift = bit - index * 64;
  if (shift == 0) return limbAt(index);
  return (limbAt(index) >> shift) | (limbAt(index + 1) << (64 - shift));
}

template <int N>
Fixed<N> ShiftRight(const Fixed<N>& a, int bits) {
  Fixed<N> r;
  for (int i = 0; i < N; ++i) r.w[i] = BitsAt(a.w, N, bits + 64 * i);
  return r;
}

template <int N>
Fixed<N> ShiftLeft(const Fixed<N>& a, int bits) {
  return ShiftRight(a, -bits);
}

// a += b, returning the carry out.
template <int N>
bool Add(Fixed<N>& a, const Fixed<N>& b) {
  bool carry = false;
  for (int i = 0; i < N; ++i) {
    u64 sum;
    const bool c1 = __builtin_add_overflow(a.w[i], b.w[i], &sum);
    const bool c2 = __builtin_add_overflow(sum, static_cast<u64>(carry), &a.w[i]);
    carry = c1 || c2;
  }
  return carry;
}

// a −= b, returning the borrow out.
template <int N>
bool Subtract(Fixed<N>& a, const Fixed<N>& b) {
  bool borrow = false;
  for (int i = 0; i < N; ++i) {
    u64 difference;
    const bool b1 = __builtin_sub_overflow(a.w[i], b.w[i], &difference);
    const bool b2 = __builtin_sub_overflow(difference, static_cast<u64>(borrow), &a.w[i]);
    borrow = b1 || b2;
  }
  return borrow;
}

template <int N>
Fixed<N> Negated(const Fixed<N>& a) {
  Fixed<N> r;
  Subtract(r, a);
  return r;
}

// a · b truncated to N limbs: less than one unit low.
template <int N>
Fixed<N> Multiply(const Fixed<N>& a, const Fixed<N>& b) {
  u64 product[2 * N] = {};
  for (int i = 0; i < N; ++i) {
    u64 carry = 0;
    for (int j = 0; j < N; ++j) {
      const u128 t = static_cast<u128>(a.w[i]) * b.w[j] + product[i + j] + carry;
      product[i + j] = static_cast<u64>(t);
      carry = static_cast<u64>(t >> 64);
    }
    product[i + N] = carry;
  }
  Fixed<N> r;
  for (int i = 0; i < N; ++i) r.w[i] = product[i + N];
  return r;
}

// An approximation of a function value: |value| = v / 2^64N · 2^exponent,
// off by at most `error` units of v's last bit.
template <int N>
struct Approximation {
  Fixed<N> v;
  int exponent;
  u64 error;
};

// v normalised (its top bit set) with the value significand / 2^64 ·
// 2^exponent before rounding, rounded up when `up`. Values here lie between
// 2^-64N and 2, far inside the normal range.
inline SoftExtended PackRounded(u64 significand, int exponent, bool up, bool negative) {
  if (up && ++significand == 0) {
    significand = kTopBit;
    ++exponent;
  }
  const int biased = exponent - 1 + SoftExtended::kExponentBias;
  return SoftExtended::FromBits(significand,
                                static_cast<std::uint16_t>(biased | (negative ? SoftExtended::kSignBit : 0)));
}

// Rounds an approximation to the nearest extended value when Ziv's test
// allows; false when the interval ±error holds a midpoint. The values reaching
// here are normal and lie between 2^-40 and 2.
//
//   v, normalised:  | 64 kept bits | r | rest ........ |
//   the true value lies within rest ± error of this v; it rounds as v does
//   unless that interval reaches the midpoint r = 1, rest = 0.
template <int N>
bool RoundToNearest(const Approximation<N>& a, bool negative, SoftExtended& out) {
  static_assert(N >= 2, "the round bit lies in the second limb");
  const int shift = LeadingZeros(a.v);
  if (shift >= 32) return false;
  const Fixed<N> v = ShiftLeft(a.v, shift);
  const u128 error = static_cast<u128>(a.error) << shift;
  if (error >= kTopBit) return false;
  const bool roundBit = (v.w[N - 2] & kTopBit) != 0;
  // The bits below the round bit, or their complement when the round bit is
  // clear (the distance to the midpoint, less one unit).
  const u64 flip = roundBit ? 0 : ~0ULL;
  const u64 lowest = N == 2 ? ((v.w[0] ^ flip) & ~kTopBit) : (v.w[0] ^ flip);
  bool higher = false;
  for (int i = 1; i < N - 1; ++i) higher |= ((v.w[i] ^ flip) & (i == N - 2 ? ~kTopBit : ~0ULL)) != 0;
  const bool clear = roundBit ? (higher || lowest > error) : (higher || lowest >= error);
  if (!clear) return false;
  out = PackRounded(v.w[N - 1], a.exponent - shift, roundBit, negative);
  return true;
}

// The approximation rounded as it stands, its error bound set aside: the
// last resort when even the widest try cannot tell which way the true value
// rounds. It is then the nearest extended value or its neighbour, never
// something unrelated. A zero v (which no function here produces) gives a
// signed zero.
template <int N>
SoftExtended RoundAsItStands(const Approximation<N>& a, bool negative) {
  static_assert(N >= 2, "the round bit lies in the second limb");
  const int shift = LeadingZeros(a.v);
  if (shift == 64 * N) return SoftExtended::FromBits(0, negative ? SoftExtended::kSignBit : 0);
  const Fixed<N> v = ShiftLeft(a.v, shift);
  return PackRounded(v.w[N - 1], a.exponent - shift, (v.w[N - 2] & kTopBit) != 0, negative);
}

// Ziv's strategy: the narrow approximation first, the wide one when the
// narrow cannot tell, and the wide one as it stands when neither can. Each
// argument is a function returning its Approximation, so the wide one is
// computed only when needed.
template <class Narrow, class Wide>
SoftExtended RoundInTwoTries(Narrow narrow, Wide wide, bool negative) {
  SoftExtended result;
  if (RoundToNearest(narrow(), negative, result)) return result;
  const auto widest = wide();
  if (RoundToNearest(widest, negative, result)) return result;
  return RoundAsItStands(widest, negative);
}

}  // namespace veltara::soft::detail
