// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "core/power_of_ten.h"
#include "core/utf8.h"

namespace veltara {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void NotANumber(std::string_view text) {
  detail::ClearFlags();  // an overflow met on the way must not stay pending
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Whether s continues at i with prefix (a separator: one to four bytes).
// Compared here byte by byte, as a call to memcmp would cost more.
bool StartsWithAt(std::string_view s, std::size_t i, std::string_view prefix) {
  if (s.size() - i < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    if (s[i + k] != prefix[k]) return false;
  }
  return true;
}

// The separator as UTF-8, in a caller's buffer: no allocation per call.
std::string_view EncodeSeparator(char32_t c, std::array<char, 4>& bytes) {
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    return {bytes.data(), 1};
  }
  const std::string encoded = utf8::Encode(c);
  std::copy(encoded.begin(), encoded.end(), bytes.begin());
  return {bytes.data(), encoded.size()};
}

constexpr std::int64_t kScaleWithoutOverflow = 4000;

// The digit accumulator of TextToNumber: integers while exact, then extended.
class Accumulator {
 public:
  void push(int digit) {
    if (!inExtended_ && integer_ < kExactBelow) {
      integer_ = integer_ * 10 + static_cast<unsigned>(digit);
      return;
    }
    Real& a = extended();
    a = a * 10;
    a = a + digit;
  }

  bool isExact() const { return !inExtended_; }
  Real exactValue() const { return static_cast<Real>(integer_); }

  // The accumulated value, from here on in extended arithmetic. The switch
  // leaves no fault flag pending, so the flags read at the end speak of the
  // steps after it alone.
  Real& extended() {
    if (!inExtended_) {
      extended_ = static_cast<Real>(integer_);
      detail::ClearFlagsBefore(extended_);
      inExtended_ = true;
    }
    return extended_;
  }

 private:
  static constexpr std::uint64_t kExactBelow = 1000000000000000000ULL;  // 10^18
  std::uint64_t integer_ = 0;
  Real extended_ = 0;
  bool inExtended_ = false;
};

// Decimal exponent estimate: ⌊b · log10(2)⌋ + 1 with log10(2) ≈ 19728 / 65536,
// floored towards −∞ (C++20 defines >> on negative values as exactly that).
constexpr int kLog10Of2Times65536 = 19728;

constexpr int kWorkDigits = 18;     // digits of the first rounding
constexpr int kShownDigits = 15;    // digits of the second
constexpr Real kTenToTheWorkDigits = static_cast<Real>(1000000000000000000ULL);
constexpr Real kSmallestWorkValue = static_cast<Real>(100000000000000000ULL);  // 10^17: y has 18 digits
constexpr std::uint64_t kTenToTheShownDigits = 1000000000000000ULL;  // 10^15
constexpr std::uint64_t kTenToTheDroppedDigits = 1000;                // D16 D17 D18
constexpr std::uint64_t kHalfOfTheDroppedDigits = 500;

// Everything but a normal number, classified by the FPU as its arithmetic
// sees it: an unnormal (no integer bit under a non-zero exponent) counts as a
// NaN there, a pseudo-denormal as the small number it is.
std::string_view TextOfNonNormal(const Real& value) {
  if (IsNaN(value)) return "NAN";
  if (IsInfinite(value)) return value < 0 ? "-INF" : "INF";
  return "0";  // zero, the denormals and the pseudo-denormals
}

// "00" … "99": two digits per division instead of one.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WriteFourDigits(std::uint32_t n, char* to) {  // n < 10^4
  std::copy_n(&kDigitPairs[2 * (n / 100)], 2, to);
  std::copy_n(&kDigitPairs[2 * (n % 100)], 2, to + 2);
}

// n < 10^16 as exactly sixteen digits, with leading zeros. The divisions
// are by constants, which the compiler turns into multiplications.
void WriteSixteenDigits(std::uint64_t n, char* to) {
  const auto high = static_cast<std::uint32_t>(n / 100000000);
  const auto low = static_cast<std::uint32_t>(n % 100000000);
  WriteFourDigits(high / 10000, to);
  WriteFourDigits(high % 10000, to + 4);
  WriteFourDigits(low / 10000, to + 8);
  WriteFourDigits(low % 10000, to + 12);
}

}  // namespace

std::int32_t TextToInteger(std::string_view text) {
  const std::string_view s = utf8::UpToNul(text);
  std::size_t i = SkipSpaces(s, 0);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  unsigned base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16, i += 1;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  if (i == s.size()) NotAnInteger(text);

  // The largest magnitude each form may reach before its sign is applied.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFULL : (negative ? 2147483648ULL : 2147483647ULL);
  std::uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int digit = base == 16 ? HexDigitValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
    if (digit < 0) NotAnInteger(text);
    magnitude = magnitude * base + static_cast<unsigned>(digit);
    if (magnitude > limit) NotAnInteger(text);
  }
  // Two's complement in unsigned arithmetic: "-$80000000" wraps to itself.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

std::string IntegerToText(std::int32_t value) {
  std::array<char, 16> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

namespace {

// The reading of TextToNumber, telling `written` of each mantissa digit and
// where the separator and the exponent stand, for a reader that also wants
// the digits as written (ReadNumberText). TextToNumber's own recorder does
// nothing, and the compiler drops it.
template <class Recorder>
Real ParseNumber(std::string_view text, char32_t decimalSeparator, Recorder& written) {
  const std::string_view s = utf8::UpToNul(text);
  std::array<char, 4> separatorBytes;
  const std::string_view separator = EncodeSeparator(decimalSeparator, separatorBytes);

  std::size_t i = SkipSpaces(s, 0);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  // Digits accumulate as a·10 + d, integer and fraction digits into the same
  // accumulator. While a stays below 10^18 every step is exact in extended
  // arithmetic (a·10 + 9 < 2^64), so those steps run in integers, which gives
  // the same value faster; later digits continue in extended arithmetic.
  Accumulator a;
  bool tookSomething = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    a.push(s[i] - '0');
    written.digit(s[i]);
    tookSomething = true;
  }
  std::int64_t fractionDigits = 0;
  if (StartsWithAt(s, i, separator)) {
    i += separator.size();
    tookSomething = true;
    written.separator();
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      a.push(s[i] - '0');
      written.digit(s[i]);
      ++fractionDigits;
    }
  }
  if (!tookSomething) NotANumber(text);

  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponentNegative = s[i++] == '-';
    // The digit that brings the exponent to 500 or more is the last one taken,
    // so it stays below 5000 and any further digit makes the text fail.
    constexpr std::int64_t kExponentStop = 500;
    while (i < s.size() && IsDigit(s[i]) && exponent < kExponentStop) {
      exponent = exponent * 10 + (s[i++] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  i = SkipSpaces(s, i);
  if (i != s.size()) NotANumber(text);
  written.sign(negative);
  written.exponent(exponent);

  const std::int64_t scale = exponent - fractionDigits;
  Real value;
  if (a.isExact() && scale >= -kScaleWithoutOverflow && scale <= kScaleWithoutOverflow) {
    // Below 10^18 scaled by at most 10^4000: far inside the range, so no
    // fault is possible and the flags need no reading.
    value = ScaleByPowerOfTen(a.exactValue(), scale);
  } else {
    // Every fault stays masked while the number is built, and the flags are read
    // once at the end: an overflow in the accumulation or the scaling fails the text.
    value = ScaleByPowerOfTen(a.extended(), scale);
    if (detail::StatusAfter(value) & detail::kFaultFlags) NotANumber(text);  // NotANumber clears them
  }
  return negative ? -value : value;
}

struct NoRecorder {
  void digit(char) {}
  void separator() {}
  void sign(bool) {}
  void exponent(std::int64_t) {}
};

// The digits as written, for ReadNumberText.
class DigitRecorder {
 public:
  void digit(char c) {
    if (c == '0' && reading_.digits.empty()) {
      ++leadingZeros_;
    } else {
      reading_.digits += c;
    }
  }
  void separator() { beforeSeparator_ = leadingZeros_ + static_cast<std::int64_t>(reading_.digits.size()); }
  void sign(bool negative) { reading_.negative = negative; }
  void exponent(std::int64_t exponent) {
    if (beforeSeparator_ < 0) beforeSeparator_ = leadingZeros_ + static_cast<std::int64_t>(reading_.digits.size());
    reading_.exponent = beforeSeparator_ - leadingZeros_ + exponent;
  }
  NumberReading take(Real value) {
    reading_.value = value;
    return std::move(reading_);
  }

 private:
  NumberReading reading_;
  std::int64_t leadingZeros_ = 0;
  std::int64_t beforeSeparator_ = -1;  // digits before the separator; -1 until it is met
};

}  // namespace

Real TextToNumber(std::string_view text) { return TextToNumber(text, CurrentPresentation()); }

Real TextToNumber(std::string_view text, const Presentation& presentation) {
  NoRecorder none;
  return ParseNumber(text, presentation.separator, none);
}

NumberReading ReadNumberText(std::string_view text) { return ReadNumberText(text, CurrentPresentation()); }

NumberReading ReadNumberText(std::string_view text, const Presentation& presentation) {
  DigitRecorder recorder;
  const Real value = ParseNumber(text, presentation.separator, recorder);
  return recorder.take(value);
}

char* WriteNumberText(const Real& value, char* to) { return WriteNumberText(value, to, CurrentPresentation()); }

char* WriteNumberText(const Real& value, char* to, const Presentation& presentation) {
  // Only normal numbers have digits to print. They are told from the rest by
  // their bits, without loading the value into the FPU first: the FPU's own
  // classification is slow, and that load is what the bits would then have
  // to wait for.
  const ExtendedBits bits = BitsOf(value);
  const int biasedExponent = bits.signAndExponent & kExponentMask;
  const bool negative = (bits.signAndExponent & kSignBit) != 0;
  if (biasedExponent == 0 || biasedExponent == kExponentMask || (bits.significand & kExplicitIntegerBit) == 0) {
    const std::string_view text = TextOfNonNormal(value);
    return std::copy(text.begin(), text.end(), to);
  }

  const int b = biasedExponent - kExponentBias;  // 2^b ≤ |x| < 2^(b+1)
  int e = ((b * kLog10Of2Times65536) >> 16) + 1;

  // First rounding: to an integer of 18 digits.
  const Real magnitude = RawAbs(value);
  Real y = RoundToInteger(ScaleByPowerOfTen(magnitude, kWorkDigits - e));
  // 19728/65536 lies a little below log10(2), so for negative b the estimate
  // can come out one too high and y one digit short, which would cost a
  // significant digit (or print a leading zero): for a value just below a
  // power of ten whose binary exponent is -681 (about 1e-205) or lower, such
  // as 9.98e-206, and from there for more and more of the tiny values. Scale
  // again with the exponent one lower; y then has its 18 digits and the check
  // below handles it as any other.
  if (y < kSmallestWorkValue) {
    --e;
    y = RoundToInteger(ScaleByPowerOfTen(magnitude, kWorkDigits - e));
  }
  if (y >= kTenToTheWorkDigits) {
    y = RoundToInteger(y / 10);
    ++e;
  }
  // D1 … D18, the digits of y (10^17 ≤ y < 10^18 here). From here on
  // everything is integer work.
  const std::uint64_t work = IntegerOf(y);

  // Second rounding: half up to 15 digits, looking at D16 alone.
  //   D1 … D15 | D16 D17 D18
  //             └ ≥ '5': add one to D1 … D15, carrying left
  // D16 is the hundreds digit of the last three, so it is 5 or more exactly
  // when they are 500 or more. A carry out of all fifteen nines leaves 10^15,
  // whose digits print as 1 with the exponent one higher.
  std::uint64_t shown = work / kTenToTheDroppedDigits;
  if (work % kTenToTheDroppedDigits >= kHalfOfTheDroppedDigits) {
    ++shown;
    if (shown == kTenToTheShownDigits) {
      shown /= 10;
      ++e;
    }
  }
  std::array<char, 16> digitBuffer;  // a leading '0', then D1 … D15
  WriteSixteenDigits(shown, digitBuffer.data());
  const char* digits = digitBuffer.data() + 1;
  int k = kShownDigits;  // D1 is never '0', so this stops there
  while (digits[k - 1] == '0') --k;

  std::array<char, 4> separatorBytes;
  const std::string_view separator = EncodeSeparator(presentation.separator, separatorBytes);

  char* out = to;
  const auto put = [&out](const char* from, std::size_t count) { out = std::copy_n(from, count, out); };
  const auto zeros = [&out](int count) { out = std::fill_n(out, count, '0'); };
  if (negative) *out++ = '-';
  if (e >= 1 && e <= kShownDigits) {
    if (k <= e) {
      put(digits, k);
      zeros(e - k);
    } else {
      put(digits, e);
      put(separator.data(), separator.size());
      put(digits + e, k - e);
    }
  } else if (e >= -3 && e <= 0) {
    *out++ = '0';
    put(separator.data(), separator.size());
    zeros(-e);
    put(digits, k);
  } else {
    *out++ = digits[0];
    if (k > 1) {
      put(separator.data(), separator.size());
      put(digits + 1, k - 1);
    }
    *out++ = 'E';
    out = std::to_chars(out, to + kMaxNumberTextSize, e - 1).ptr;
  }
  return out;
}

std::string NumberToText(const Real& value) { return NumberToText(value, CurrentPresentation()); }

std::string NumberToText(const Real& value, const Presentation& presentation) {
  // Written on the stack and copied once: the one allocation of the call, at
  // its final size (none for a text short enough for the string's own buffer).
  std::array<char, kMaxNumberTextSize> buffer;
  return std::string(buffer.data(), WriteNumberText(value, buffer.data(), presentation));
}

}  // namespace veltara
