// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exact_decimal.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace veltara {
namespace {

// A non-negative integer in base 2^32, least significant limb first.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value) {
    // The low half goes first. Trimming then leaves zero with no limbs at all, which is what
    // isZero tests.
    limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    trim();
  }

  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // Cannot overflow: (2^32 − 1)² plus a carry below 2^32 is still under 2^64.
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void shiftLeft(std::int64_t bits) {
    // Whole limbs move by putting zeros below, the rest by multiplying: 70 bits are two zero limbs
    // and a factor of 2^6 = 64.
    const auto wholeLimbs = static_cast<std::size_t>(bits / 32);
    std::vector<std::uint32_t> shifted(wholeLimbs + limbs_.size(), 0);
    std::copy(limbs_.begin(), limbs_.end(), shifted.begin() + static_cast<std::ptrdiff_t>(wholeLimbs));
    limbs_ = std::move(shifted);
    const int rest = static_cast<int>(bits % 32);
    if (rest != 0) multiplyBy(std::uint32_t{1} << rest);
  }

  // Divides by `divisor` in place and returns the remainder.
  std::uint32_t divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      // The remainder is below the divisor, so each quotient fits in one limb.
      const std::uint64_t current = (remainder << 32) | *limb;
      *limb = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  bool isZero() const { return limbs_.empty(); }

  // The decimal digits, most significant first, without leading zeros.
  std::string decimal() {
    // The largest power of ten that fits a limb. The divisions use the number up: it is zero
    // afterwards.
    constexpr std::uint32_t kNineDigits = 1000000000;
    std::vector<std::uint32_t> groups;  // nine digits each, least significant first
    while (!isZero()) groups.push_back(divideBy(kNineDigits));
    std::string text;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
      char buffer[16];
      // Groups after the first keep their zeros: 1000000005 splits into 5 and 1 and prints as "1"
      // then "000000005".
      std::snprintf(buffer, sizeof buffer, group == groups.rbegin() ? "%u" : "%09u", static_cast<unsigned>(*group));
      text += buffer;
    }
    return text;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

void DropTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

DecimalDigits ExactDecimal(const Real& value) {
  const ExtendedBits bits = BitsOf(value);
  DecimalDigits result;
  result.negative = (bits.signAndExponent & kSignBit) != 0;
  // Zero keeps its sign, with no digits and exponent 0.
  if (bits.significand == 0) return result;

  // value = significand · 2^binary; a denormal's exponent is that of the
  // smallest normal.
  const int biased = std::max(bits.signAndExponent & kExponentMask, 1);
  // The significand is read as an integer whose top bit is worth 2^63, hence the 63: for 1.0 it is
  // 2^63 and binary is −63.
  const std::int64_t binary = biased - kExponentBias - 63;
  BigInteger integer(bits.significand);
  std::int64_t decimalShift = 0;  // value = integer · 10^decimalShift
  if (binary >= 0) {
    integer.shiftLeft(binary);
  } else {
    // significand · 2^−k = significand · 5^k · 10^−k
    constexpr std::uint32_t kFiveToThe13 = 1220703125;
    // 5^13 is the largest power of five in 32 bits; k = 63 takes four such steps and eleven single
    // fives.
    std::int64_t k = -binary;
    for (; k >= 13; k -= 13) integer.multiplyBy(kFiveToThe13);
    for (; k > 0; --k) integer.multiplyBy(5);
    decimalShift = binary;
  }
  result.digits = integer.decimal();
  // Counted before the zeros are dropped, as they hold places: 0.125 gives 66 digits and a shift
  // of −66, so exponent 0.
  result.exponent = static_cast<std::int64_t>(result.digits.size()) + decimalShift;
  DropTrailingZeros(result.digits);
  return result;
}

DecimalDigits RoundedDecimal(const Real& value, int count) {
  DecimalDigits result = ExactDecimal(value);
  std::string& digits = result.digits;
  const auto kept = static_cast<std::size_t>(std::max(count, 1));
  if (digits.size() <= kept) return result;

  // digits[kept] is the first dropped digit; the exact value has no trailing
  // zeros, so anything after a dropped '5' makes it more than half.
  const char first = digits[kept];
  const bool moreThanHalf = first > '5' || (first == '5' && digits.size() > kept + 1);
  const bool half = first == '5' && digits.size() == kept + 1;
  digits.resize(kept);
  // On a tie only an odd last digit goes up: 0.375 to two digits becomes 0.38, while 0.125 stays
  // at 0.12.
  if (moreThanHalf || (half && (digits.back() - '0') % 2 == 1)) {
    std::size_t i = kept;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      // Every kept digit was 9: 99.5 to two digits turns "99" into "00", then "10", and the
      // exponent rises from 2 to 3.
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++result.exponent;
    } else {
      ++digits[i - 1];
    }
  }
  // Rounding either way can leave zeros at the end: 1.03125 to two digits is "10", stored as "1".
  DropTrailingZeros(digits);
  return result;
}

}  // namespace veltara
