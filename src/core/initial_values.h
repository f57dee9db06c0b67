// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Initial values from a faculty number: the exercise depends on the student's
// number through its first four digits d1 d2 d3 d4.
//
//   σx  = (−1)^d4 · (d4 + 2)                       "8"
//   σy  = (−1)^d3 · (|σx| + 3 + 0.2 · d3)          "12.6"   (extended, general format)
//   τxy = (−1)^d2 · (d2 + 4)                       "4"
//   α   = (−1)^d4 · (d1 + 20 + d2 + d3 + d4)       "37"     for "30861"
//
// The characters are consulted 4th, 3rd, 2nd, 1st, and the first one that is
// missing or not an ASCII digit stops the derivation. The texts produced before
// that stay valid: the window writes exactly those boxes.
//
// Variants: a teacher re-issues an exercise by its variant K, 0 to 999. Variant
// 0 is the exercise above, unchanged. Variant K ≥ 1 draws each value's sign
// and magnitude afresh from the four digits and K (docs/variants.md), each
// magnitude in its variant-0 range and computed by the same operations:
//
//   N = 1000·d1 + 100·d2 + 10·d3 + d4,  h = Mix32(1000·N + K)   (all 32-bit unsigned)
//   then, taking h apart by successive remainders:
//   b = h mod 10, p = h/10 mod 2, c = …/2 mod 10, q = …/10 mod 2,
//   e = …/2 mod 10, r = …/10 mod 2, s = …/2 mod 37, u = …/37 mod 2
//   σx  = (−1)^p · (b + 2)                    2 … 11
//   σy  = ((c · 0.2) + (|σx| + 3)) · (−1)^q    5 … 15.8, one decimal at most
//   τxy = (−1)^r · (e + 4)                    4 … 13
//   α   = (−1)^u · (s + 20)                   20 … 56
//   and should that be variant 0's exercise itself, τxy's sign is turned.
//
//   "30861", variant 1  → σx 2, σy -5, τxy 13, α -51   (h = Mix32(3086001) = 2470963800)
//   "30861", variant 2  → σx 7, σy -10.6, τxy 8, α 21
//
// A variant K ≥ 1 consults the four characters before it produces a text, so a
// faculty number that fails does so with nothing produced.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/texts/catalogue.h"

namespace veltara {

// The four value texts, σx, σy, τxy and α in degrees.
struct InitialValues {
  std::string sigmaX;
  std::string sigmaY;
  std::string tauXY;
  std::string alpha;

  bool operator==(const InitialValues&) const = default;
};

// The two lines that tell the user the faculty number cannot be used: the
// catalogue's forms, on lines of their own (each a literal, so NUL-ended).
inline constexpr const char* kFacultyNumberFaultCyrillic =
    texts::kCatalogue[static_cast<std::size_t>(texts::TextId::kFacultyNumberFault)].bulgarian.data();
inline constexpr const char* kFacultyNumberFaultLatin =
    texts::kCatalogue[static_cast<std::size_t>(texts::TextId::kFacultyNumberFault)].latin.data();

// base^exponent with 32-bit wrap-around, by exponent − 1 multiplications;
// 1 for an exponent of 0 or below.
std::int32_t IntegerPower(std::int32_t base, std::int32_t exponent);

struct Derivation {
  InitialValues values;  // the texts produced; the others are empty
  int produced = 0;      // how many of σx, σy, τxy, α (in that order) were produced
  std::optional<EConvertError> failure;  // why it stopped, if it did

  bool succeeded() const { return !failure.has_value(); }
};

// Never throws for any text; a faculty number that cannot be used comes back
// with its failure (the conversion error of the offending character).
Derivation DeriveInitialValues(std::string_view facultyNumber);

// The variants a faculty number has: 0 (the exercise above) to kLargestVariant.
inline constexpr int kLargestVariant = 999;

// The exercise's variant `variant`, 0 … kLargestVariant (std::invalid_argument
// otherwise); variant 0 is DeriveInitialValues(facultyNumber) itself.
Derivation DeriveInitialValues(std::string_view facultyNumber, int variant);

// A variant as a teacher writes it: one to three ASCII digits, 0 … 999
// ("3", "042"). None for anything else: "", " 3", "+3", "1000", "3.0", "٣".
std::optional<int> ParseVariant(std::string_view text);

// MurmurHash3's finaliser: every bit of the result depends on every bit of
// `value`, and it is a bijection, so neighbouring faculty numbers and
// neighbouring variants land far apart.
std::uint32_t Mix32(std::uint32_t value);

// The four steps of the derivation, one value text each, for a caller that
// shows each value as soon as it exists (the window writes its boxes one by
// one). Each throws EConvertError for the first character it consults that is
// missing or not a digit. Called in this order, they consult the characters
// exactly as DeriveInitialValues does.
std::string DeriveSigmaX(std::string_view facultyNumber);
// σy takes σx back from its text: the window passes what its σx box holds.
std::string DeriveSigmaY(std::string_view facultyNumber, std::string_view sigmaXText);
std::string DeriveTauXY(std::string_view facultyNumber);
std::string DeriveAlpha(std::string_view facultyNumber);

}  // namespace veltara
