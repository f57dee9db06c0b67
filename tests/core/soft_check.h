// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random operands for the software extended type and the comparisons that
// run them against MPFR and against the FPU: shared by the unit tests (a
// sample of a few hundred thousand per operation) and the soak
// (soft_extended_soak, millions).
//
// The operands are drawn where mistakes hide: zeros of both signs, denormals
// and pseudo-denormals, the extreme exponents, significands with few bits set
// (their sums and products land exactly halfway between two extended values),
// perfect squares, near-cancellation (y a few units from x), and pairs whose
// product or quotient lands at the edge of overflow or in the denormals. The
// FPU comparisons add infinities, quiet and signalling NaNs and the
// unsupported patterns.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/soft_extended.h"
#include "soft_hex.h"
#include "soft_oracle.h"
#include "x87_reference.h"

namespace veltara::testing {

enum class SoftOperation { kAdd, kSubtract, kMultiply, kDivide, kSqrt };

inline const char* NameOf(SoftOperation operation) {
  switch (operation) {
    case SoftOperation::kAdd: return "add";
    case SoftOperation::kSubtract: return "subtract";
    case SoftOperation::kMultiply: return "multiply";
    case SoftOperation::kDivide: return "divide";
    case SoftOperation::kSqrt: return "sqrt";
  }
  return "?";
}

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // One operand; `numbersOnly` leaves out NaNs and unsupported patterns.
  SoftExtended Operand(bool numbersOnly) {
    constexpr int kBias = SoftExtended::kExponentBias;
    const std::uint16_t sign = (random_() & 1) ? SoftExtended::kSignBit : 0;
    for (;;) {
      const unsigned kind = Below(100);
      if (kind < 4) return SoftExtended::FromBits(0, sign);
      if (kind < 12) {  // a denormal of any width
        const std::uint64_t s = Significand() >> (1 + Below(63));
        return SoftExtended::FromBits(s != 0 ? s : 1, sign);
      }
      if (kind < 14) return SoftExtended::FromBits(Significand(), sign);  // pseudo-denormal
      if (kind < 60) return Normal(sign, kBias - 70 + static_cast<int>(Below(141)));
      if (kind < 75) return Normal(sign, 1 + static_cast<int>(Below(0x7FFE)));
      if (kind < 84) {  // the ends of the range
        const int offset = static_cast<int>(Below(70));
        return Normal(sign, (random_() & 1) ? 1 + offset : 0x7FFE - offset);
      }
      if (kind < 88) {  // a perfect square, or next to one
        const std::uint64_t root = random_() >> 32 | 1;
        std::uint64_t square = root * root + (Below(4) == 0 ? Below(3) - 1 : 0);
        if (square == 0) square = 1;
        return SoftExtended::FromBits(square << __builtin_clzll(square),
                                      static_cast<std::uint16_t>(sign | (kBias - 70 + Below(141))));
      }
      if (kind < 92) return SoftExtended::FromBits(SoftExtended::kIntegerBit, sign | 0x7FFF);
      if (numbersOnly) continue;
      const std::uint64_t fraction = Significand() & ~SoftExtended::kIntegerBit;
      if (kind < 95) return SoftExtended::FromBits(SoftExtended::kIntegerBit | SoftExtended::kQuietBit | fraction, sign | 0x7FFF);
      if (kind < 97) {  // signalling: quiet bit clear, some fraction bit set
        const std::uint64_t f = fraction & ~SoftExtended::kQuietBit;
        return SoftExtended::FromBits(SoftExtended::kIntegerBit | (f != 0 ? f : 1), sign | 0x7FFF);
      }
      // Unsupported: an unnormal, a pseudo-infinity or a pseudo-NaN.
      const int exponent = Below(2) == 0 ? 0x7FFF : 1 + static_cast<int>(Below(0x7FFE));
      return SoftExtended::FromBits(fraction >> Below(3), static_cast<std::uint16_t>(sign | exponent));
    }
  }

  // A second operand for `operation` next to x: most often independent, but
  // a good share a few units from x (cancellation, halfway sums) or with an
  // exponent that puts the product or quotient at the edge of the range.
  SoftExtended Partner(SoftOperation operation, SoftExtended x, bool numbersOnly) {
    const unsigned kind = Below(100);
    const int xExponent = x.biasedExponent();
    if (kind < 55 || xExponent == 0 || xExponent == 0x7FFF) return Operand(numbersOnly);
    const std::uint16_t sign = (random_() & 1) ? SoftExtended::kSignBit : 0;
    if (kind < 75) {  // a few units away, at the same or a nearby exponent
      const std::uint64_t delta = Below(8);
      std::uint64_t s = (random_() & 1) ? x.significand() + delta : x.significand() - delta;
      s |= SoftExtended::kIntegerBit;
      const int shift = Below(3) == 0 ? static_cast<int>(Below(70)) : static_cast<int>(Below(3));
      return SoftExtended::FromBits(s, static_cast<std::uint16_t>(sign | Clamp(xExponent - shift)));
    }
    // A result exponent at the top of the range or in the denormals.
    const int target = (random_() & 1) ? 0x7FFE - static_cast<int>(Below(3)) + 1 : 2 - static_cast<int>(Below(70));
    int exponent = xExponent;
    if (operation == SoftOperation::kMultiply) exponent = target - xExponent + SoftExtended::kExponentBias;
    if (operation == SoftOperation::kDivide) exponent = xExponent - target + SoftExtended::kExponentBias;
    if (operation == SoftOperation::kAdd || operation == SoftOperation::kSubtract)
      exponent = target;
    return Normal(sign, Clamp(exponent));
  }

  // A double's 64 bits: every class, denormals and NaNs included.
  double Double() {
    std::uint64_t bits = random_();
    switch (Below(8)) {
      case 0: bits &= 0x800FFFFFFFFFFFFFULL; break;                          // denormal or zero
      case 1: bits |= 0x7FF0000000000000ULL; break;                          // NaN or ∞
      case 2: bits = (bits & 0x8000000000000000ULL) | 0x7FF0000000000000ULL; break;  // ∞
      case 3: bits &= 0x8000000000000000ULL; break;                          // ±0
      default: break;
    }
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }

  // A value near an integer or near a half, or near a double's limits, for
  // the conversions; often with few significand bits set (exact halves).
  SoftExtended NearInteger() {
    const std::uint16_t sign = (random_() & 1) ? SoftExtended::kSignBit : 0;
    if (Below(4) == 0) return Operand(false);
    return Normal(sign, SoftExtended::kExponentBias - 3 + static_cast<int>(Below(70)));
  }
  SoftExtended NearDoubleLimits() {
    const std::uint16_t sign = (random_() & 1) ? SoftExtended::kSignBit : 0;
    if (Below(4) == 0) return Operand(false);
    const int edge = (random_() & 1) ? SoftExtended::kExponentBias + 1023 : SoftExtended::kExponentBias - 1022;
    return Normal(sign, edge - 60 + static_cast<int>(Below(64)));
  }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  static int Clamp(int exponent) { return exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent; }

  // A significand with the integer bit: random, or with few bits set.
  std::uint64_t Significand() {
    switch (Below(4)) {
      case 0: {
        std::uint64_t s = SoftExtended::kIntegerBit;
        for (unsigned n = Below(4); n > 0; --n) s |= 1ULL << Below(64);
        return s;
      }
      case 1: return ~0ULL << Below(64);  // a run of ones
      default: return random_() | SoftExtended::kIntegerBit;
    }
  }
  SoftExtended Normal(std::uint16_t sign, int exponent) {
    return SoftExtended::FromBits(Significand(), static_cast<std::uint16_t>(sign | exponent));
  }

  std::mt19937_64 random_;
};

inline SoftExtended Apply(SoftOperation operation, SoftExtended x, SoftExtended y) {
  switch (operation) {
    case SoftOperation::kAdd: return x + y;
    case SoftOperation::kSubtract: return x - y;
    case SoftOperation::kMultiply: return x * y;
    case SoftOperation::kDivide: return x / y;
    case SoftOperation::kSqrt: return Sqrt(x);
  }
  return {};
}

// The software result and the faults it raised, from clear flags.
inline OracleResult RunSoft(SoftOperation operation, SoftExtended x, SoftExtended y) {
  ClearSoftFlags();
  const SoftExtended value = Apply(operation, x, y);
  return {value, static_cast<std::uint16_t>(SoftFlags() & kFaultFlags)};
}

inline OracleResult RunMpfr(SoftOperation operation, SoftExtended x, SoftExtended y) {
  switch (operation) {
    case SoftOperation::kAdd: return Oracle(mpfr_add, x, y);
    case SoftOperation::kSubtract: return Oracle(mpfr_sub, x, y);
    case SoftOperation::kMultiply: return Oracle(mpfr_mul, x, y);
    case SoftOperation::kDivide: return Oracle(mpfr_div, x, y);
    case SoftOperation::kSqrt: return Oracle(mpfr_sqrt, x);
  }
  return {};
}

#if defined(__x86_64__)
inline OracleResult RunX87(SoftOperation operation, SoftExtended x, SoftExtended y) {
  X87Result r;
  switch (operation) {
    case SoftOperation::kAdd: r = X87Binary(X87Operation::kAdd, x, y); break;
    case SoftOperation::kSubtract: r = X87Binary(X87Operation::kSubtract, x, y); break;
    case SoftOperation::kMultiply: r = X87Binary(X87Operation::kMultiply, x, y); break;
    case SoftOperation::kDivide: r = X87Binary(X87Operation::kDivide, x, y); break;
    case SoftOperation::kSqrt: r = X87Sqrt(x); break;
  }
  return {r.value, static_cast<std::uint16_t>(r.flags & kFaultFlags)};
}
#endif

// The tally of one comparison, with the first few mismatches written out.
struct Tally {
  std::uint64_t cases = 0, bitMismatches = 0, faultMismatches = 0;
  std::vector<std::string> examples;

  void Compare(const char* what, SoftExtended x, SoftExtended y, const OracleResult& soft,
               const OracleResult& reference) {
    ++cases;
    const bool bits = soft.value.significand() != reference.value.significand() ||
                      soft.value.signAndExponent() != reference.value.signAndExponent();
    const bool faults = soft.faults != reference.faults;
    bitMismatches += bits;
    faultMismatches += faults;
    if ((bits || faults) && examples.size() < 8) {
      char buffer[192];
      std::snprintf(buffer, sizeof buffer, "%s(%s, %s): soft %s faults %02X, reference %s faults %02X", what,
                    Hex(x).c_str(), Hex(y).c_str(), Hex(soft.value).c_str(), soft.faults,
                    Hex(reference.value).c_str(), reference.faults);
      examples.emplace_back(buffer);
    }
  }
};

inline bool IsNumber(SoftExtended x) { return !IsNaN(x); }

// `count` random cases of `operation` against MPFR (numbers only).
inline Tally CheckAgainstMpfr(SoftOperation operation, std::uint64_t count, std::uint64_t seed) {
  OracleScope scope;
  OperandSource source(seed);
  Tally tally;
  for (std::uint64_t i = 0; i < count; ++i) {
    const SoftExtended x = source.Operand(true);
    const SoftExtended y = source.Partner(operation, x, true);
    tally.Compare(NameOf(operation), x, y, RunSoft(operation, x, y), RunMpfr(operation, x, y));
  }
  return tally;
}

#if defined(__x86_64__)
// `count` random cases of `operation` against the FPU, every class of pattern.
inline Tally CheckAgainstX87(SoftOperation operation, std::uint64_t count, std::uint64_t seed) {
  OperandSource source(seed);
  Tally tally;
  for (std::uint64_t i = 0; i < count; ++i) {
    const SoftExtended x = source.Operand(false);
    const SoftExtended y = source.Partner(operation, x, false);
    tally.Compare(NameOf(operation), x, y, RunSoft(operation, x, y), RunX87(operation, x, y));
  }
  return tally;
}
#endif

}  // namespace veltara::testing
