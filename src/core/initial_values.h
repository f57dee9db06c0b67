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
