// SPDX-License-Identifier: GPL-3.0-or-later
// The flags and the four operations and the square root of the software
// extended type. Each operation first tries the case that a calculation
// almost always meets, two normal numbers, with no further test; zeros,
// denormals, infinities, NaNs and unsupported patterns go to a function of
// their own, away from that path. Conversions and comparisons are in
// soft_extended_conversions.cpp.
#include "core/soft_extended.h"

#include "core/soft_extended_rounding.h"

namespace veltara {

namespace soft::detail {
// One status word per thread, as every thread has its own FPU state. The
// initial-exec model makes each access a single load from the thread
// pointer, even in the position-independent core.
thread_local std::uint16_t tSoftFlags __attribute__((tls_model("initial-exec"))) = 0;
}  // namespace soft::detail

std::uint16_t SoftFlags() { return soft::detail::tSoftFlags; }
void ClearSoftFlags() { soft::detail::tSoftFlags = 0; }
void soft::detail::RaiseFlags(std::uint16_t flags) { tSoftFlags |= flags; }

namespace soft::detail {

SoftExtended RoundAndPackRare(std::uint16_t sign, int exponent, U128 m) {
  if (exponent >= kSpecialExponent) {
    Raise(kOverflowFlag | kInexactFlag);
    return Infinity(sign);
  }
  // Below the normal range: the exponent stays at the denormals' 1 (stored
  // as 0) and the significand moves right, so the rounding happens at the
  // denormals' last bit. Rounding up may reach the integer bit: the
  // smallest normal number.
  m = ShiftRightSticky(m, 1 - exponent);
  auto significand = static_cast<std::uint64_t>(m >> 64);
  const auto discarded = static_cast<std::uint64_t>(m);
  significand += RoundsUp(significand, discarded);
  if (discarded != 0) Raise(kUnderflowFlag | kInexactFlag);
  return Pack(sign, static_cast<int>(significand >> 63), significand);
}

namespace {

// ---- the cores: finite non-zero operands, normalised -------------------------

// |x| + |y| or |x| − |y| with the sign of the larger, for normalised
// operands. The smaller is aligned in 128 bits with its lost bits kept
// sticky: 63 guard bits, so a subtraction that loses a leading bit still
// rounds from exact guard bits. Operands come in random order and with
// random signs, so the choices are made with masks rather than branches.
[[gnu::always_inline]] inline SoftExtended AddCore(std::uint16_t xSign, Unpacked x, std::uint16_t ySign, Unpacked y) {
  // |y| > |x| is the borrow of the 128-bit difference of (exponent, significand)
  // (exponents offset to be positive: a denormal's may be below 1).
  constexpr std::uint64_t kOffset = 0x10000;
  const U128 xKey = static_cast<U128>(x.exponent + kOffset) << 64 | x.significand;
  const U128 yKey = static_cast<U128>(y.exponent + kOffset) << 64 | y.significand;
  const auto swap = static_cast<std::uint64_t>((xKey - yKey) >> 127);
  const std::uint64_t mask = 0 - swap;
  const std::uint64_t big = x.significand ^ ((x.significand ^ y.significand) & mask);
  const std::uint64_t small = y.significand ^ ((x.significand ^ y.significand) & mask);
  const int exponentMask = static_cast<int>(mask);
  const int bigExponent = x.exponent ^ ((x.exponent ^ y.exponent) & exponentMask);
  const int smallExponent = y.exponent ^ ((x.exponent ^ y.exponent) & exponentMask);
  const int distance = bigExponent - smallExponent;
  const auto sign = static_cast<std::uint16_t>(xSign ^ ((xSign ^ ySign) & mask));

  const U128 a = static_cast<U128>(big) << 63;  // integer bit at 126: room for a carry
  U128 b = static_cast<U128>(small) << 63;
  const int shift = distance < 127 ? distance : 127;
  b = (b >> shift) | ((b & ((static_cast<U128>(1) << shift) - 1)) != 0);
  // b or −b: a subtraction is the addition of the two's complement.
  const U128 negate = 0 - static_cast<U128>(xSign != ySign);
  const U128 r = a + ((b ^ negate) - negate);
  if (r == 0) [[unlikely]]
    return Zero(0);  // exact cancellation gives +0 when rounding to nearest
  // A carry leaves the leading bit at 127, no carry at 126, a cancellation lower.
  const int leading = LeadingZeros(r);
  return RoundAndPack(sign, bigExponent + 1 - leading, r << leading);
}

inline SoftExtended MultiplyCore(std::uint16_t sign, Unpacked x, Unpacked y) {
  const U128 product = static_cast<U128>(x.significand) * y.significand;  // 2^126 … 2^128
  const bool top = (product >> 127) != 0;
  return RoundAndPack(sign, x.exponent + y.exponent - kBias + top, top ? product : product << 1);
}

// The 128-by-64-bit division's quotient and remainder, for a quotient that
// fits 64 bits (high < divisor).
struct QuotientRemainder {
  std::uint64_t quotient, remainder;
};
inline QuotientRemainder Divide128(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
  // One DIV; the compiler's 128-bit division is a library call that cannot
  // know the quotient fits.
  std::uint64_t quotient, remainder;
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return {quotient, remainder};
#else
  const U128 dividend = (static_cast<U128>(high) << 64) | low;
  return {static_cast<std::uint64_t>(dividend / divisor), static_cast<std::uint64_t>(dividend % divisor)};
#endif
}

// The quotient of the significands in 64 bits with the remainder in place of
// the discarded bits. The dividend is shifted so that the quotient always
// has its integer bit at 63; the remainder against half the divisor then
// says whether the exact quotient lies below, at or above the halfway point,
// which is all that rounding (at that point or at a denormal's higher one)
// needs:
//   remainder 0            → discarded 0 (exact)
//   below half the divisor → discarded 0…01
//   half                   → discarded 10…0
//   above half             → discarded 10…01
inline SoftExtended DivideCore(std::uint16_t sign, Unpacked x, Unpacked y) {
  const bool smaller = x.significand < y.significand;
  // x.significand · 2^63 or · 2^64: the quotient lies in [2^63, 2^64).
  const std::uint64_t high = smaller ? x.significand : x.significand >> 1;
  const std::uint64_t low = smaller ? 0 : x.significand << 63;
  const auto [quotient, remainder] = Divide128(high, low, y.significand);
  const std::uint64_t rest = y.significand - remainder;  // remainder > rest ⇔ above half
  const std::uint64_t discarded =
      (remainder >= rest ? kHalfWord : 0) | (remainder != 0 && remainder != rest ? 1 : 0);
  const U128 m = (static_cast<U128>(quotient) << 64) | discarded;
  return RoundAndPack(sign, x.exponent - y.exponent + kBias - smaller, m);
}

// √(significand · 2^(exponent − 16383 − 63)): the integer square root of the
// significand widened to 127 or 128 bits (the width chosen so that the power
// of two left over is even), with its remainder deciding the rounding. A
// square root never lies exactly halfway: (r + ½)² is no integer.
inline SoftExtended SqrtCore(Unpacked x) {
  const int power = x.exponent - kBias - 63;
  const bool odd = (power & 1) != 0;
  const U128 n = static_cast<U128>(x.significand) << (odd ? 63 : 64);  // 2^126 … 2^128
  // A first root from the double square root of the upper word (53 bits
  // good), one Newton step in double on the exact residual (to within a
  // unit or two), and exact integer corrections.
  const auto high = static_cast<std::uint64_t>(n >> 64);
  const double estimate = __builtin_sqrt(static_cast<double>(high)) * 0x1p32;
  std::uint64_t root = estimate >= 0x1p64 ? ~0ULL : static_cast<std::uint64_t>(estimate);
  const auto residual = static_cast<__int128>(n - static_cast<U128>(root) * root);  // |·| < 2^80
  const auto scaledResidual = static_cast<std::int64_t>(residual >> 18);
  const auto corrected = static_cast<__int128>(root) +
                         static_cast<std::int64_t>(static_cast<double>(scaledResidual) * (0x1p17 / estimate));
  // The root lies in [2^63, 2^64): keep the estimate there, so that the
  // corrections below cannot wrap around.
  root = corrected < static_cast<__int128>(kIntegerBit) ? kIntegerBit
         : corrected > static_cast<__int128>(~0ULL)     ? ~0ULL
                                                        : static_cast<std::uint64_t>(corrected);
  while (static_cast<U128>(root) * root > n) --root;
  while (root != ~0ULL && static_cast<U128>(root + 1) * (root + 1) <= n) ++root;
  const U128 remainder = n - static_cast<U128>(root) * root;
  if (remainder != 0) Raise(kInexactFlag);
  // The result exponent: root · 2^((power − shift)/2), root in [2^63, 2^64).
  int exponent = (power - (odd ? 63 : 64)) / 2 + 63 + kBias;
  root += remainder > root;  // above root + ½
  if (root == 0) root = kIntegerBit, ++exponent;
  return Pack(0, exponent, root);
}

// ---- the rare classes --------------------------------------------------------

// x + y where y carries the sign the operation gives it (flipped for −).
[[gnu::noinline]] SoftExtended AddRare(SoftExtended x, SoftExtended y) {
  if (IsUnsupported(x) || IsUnsupported(y) || IsNaNProper(x) || IsNaNProper(y)) return NaNOperandResult(x, y);
  const std::uint16_t xSign = SignOf(x), ySign = SignOf(y);
  if (IsInfinity(x) || IsInfinity(y)) {
    if (IsInfinity(x) && IsInfinity(y) && xSign != ySign) return Invalid();
    return IsInfinity(x) ? x : y;
  }
  if (IsZero(x) || IsZero(y)) {
    if (IsZero(x) && IsZero(y)) return Zero(xSign & ySign);  // −0 only for −0 + −0
    // The other operand exactly, but a denormal normalised as the FPU
    // stores its results (a pseudo-denormal becomes exponent 1).
    const SoftExtended other = IsZero(x) ? y : x;
    const Unpacked u = Normalise(other);
    return RoundAndPack(SignOf(other), u.exponent, static_cast<U128>(u.significand) << 64);
  }
  return AddCore(xSign, Normalise(x), ySign, Normalise(y));
}

[[gnu::noinline]] SoftExtended MultiplyRare(SoftExtended x, SoftExtended y) {
  if (IsUnsupported(x) || IsUnsupported(y) || IsNaNProper(x) || IsNaNProper(y)) return NaNOperandResult(x, y);
  const std::uint16_t sign = SignOf(x) ^ SignOf(y);
  if (IsInfinity(x) || IsInfinity(y)) {
    if (IsZero(x) || IsZero(y)) return Invalid();
    return Infinity(sign);
  }
  if (IsZero(x) || IsZero(y)) return Zero(sign);
  return MultiplyCore(sign, Normalise(x), Normalise(y));
}

[[gnu::noinline]] SoftExtended DivideRare(SoftExtended x, SoftExtended y) {
  if (IsUnsupported(x) || IsUnsupported(y) || IsNaNProper(x) || IsNaNProper(y)) return NaNOperandResult(x, y);
  const std::uint16_t sign = SignOf(x) ^ SignOf(y);
  if (IsInfinity(x)) return IsInfinity(y) ? Invalid() : Infinity(sign);
  if (IsInfinity(y)) return Zero(sign);
  if (IsZero(y)) {
    if (IsZero(x)) return Invalid();
    Raise(kZeroDivideFlag);
    return Infinity(sign);
  }
  if (IsZero(x)) return Zero(sign);
  return DivideCore(sign, Normalise(x), Normalise(y));
}

[[gnu::noinline]] SoftExtended SqrtRare(SoftExtended x) {
  if (IsUnsupported(x)) return Invalid();
  if (IsNaNProper(x)) return QuietNaN(x);
  if (IsZero(x)) return x;  // √±0 = ±0
  if (SignOf(x) != 0) return Invalid();
  if (IsInfinity(x)) return x;
  return SqrtCore(Normalise(x));
}

}  // namespace
}  // namespace soft::detail

using namespace soft;
using namespace soft::detail;

SoftExtended operator+(SoftExtended x, SoftExtended y) {
  if (IsNormal(x) && IsNormal(y)) [[likely]]
    return AddCore(SignOf(x), {x.biasedExponent(), x.significand()}, SignOf(y), {y.biasedExponent(), y.significand()});
  return AddRare(x, y);
}

SoftExtended operator-(SoftExtended x, SoftExtended y) {
  // x + (−y) in every case, NaNs included: FSUB propagates a NaN operand with
  // the sign it has, so the flip is undone for a NaN y.
  if (IsNormal(x) && IsNormal(y)) [[likely]]
    return AddCore(SignOf(x), {x.biasedExponent(), x.significand()}, SignOf(y) ^ kSignBit,
                   {y.biasedExponent(), y.significand()});
  if (IsNaNProper(y) || IsUnsupported(y)) return AddRare(x, y);
  return AddRare(x, -y);
}

SoftExtended operator*(SoftExtended x, SoftExtended y) {
  if (IsNormal(x) && IsNormal(y)) [[likely]]
    return MultiplyCore(SignOf(x) ^ SignOf(y), {x.biasedExponent(), x.significand()},
                        {y.biasedExponent(), y.significand()});
  return MultiplyRare(x, y);
}

SoftExtended operator/(SoftExtended x, SoftExtended y) {
  if (IsNormal(x) && IsNormal(y)) [[likely]]
    return DivideCore(SignOf(x) ^ SignOf(y), {x.biasedExponent(), x.significand()},
                      {y.biasedExponent(), y.significand()});
  return DivideRare(x, y);
}

SoftExtended Sqrt(SoftExtended x) {
  if (IsNormal(x) && SignOf(x) == 0) [[likely]]
    return SqrtCore({x.biasedExponent(), x.significand()});
  return SqrtRare(x);
}

}  // namespace veltara
