// SPDX-License-Identifier: GPL-3.0-or-later
// Section 6, strain at a point (SolveStrainSection, BuildStrainSection) and
// its rosette reader on any input, held to an independent solution: the
// rosette's readings solved for the mean strain, the half difference and
// half the shear by Gaussian elimination with partial pivoting in plain long
// double (the double-angle form εi = m + d·cos 2θi + h·sin 2θi, not the
// section's Cramer's rule on cos²θ, sin²θ, sinθ·cosθ), and Hooke's law in
// long double.
//
// Every input ends in one of three ways: EConvertError (a text beyond the
// range), EStrainInput (no rosette, a singular one, E or ν out of range), or
// the section run to its end or closed by the two fault lines. Then:
//   - the same section twice over, as checking every operation gives it, and
//     in English with the same figures, the same fault;
//   - every value handed on prints as its text;
//   - ε1 ≥ ε2, and with moderate numbers (10^-200 … 10^200) εx, εy, γxy, ε1,
//     ε2, γmax and Hooke's law within a few units in the 13th digit of the
//     state's size (divided by the square of the rosette's determinant), and εn at beta1
//     equal to ε1: beta1 is ε1's direction;
//   - a rosette text read back: "rectangular", "delta" or three numbers A/B/C
//     that are three directions, else EStrainInput.
//
// Input: a byte of flags (bits 0–1: given strains, rectangular, delta, three
// angles; bit 2: θ; bit 3: E and ν; bit 4: the rosette text is raw bytes;
// bit 5: huge exponents), three readings of 5 bytes each (a 32-bit integer
// and a power of ten), then the angles (three 16-bit tenths of a degree),
// θ (16 bits), E (16 bits) and ν (a byte, in hundredths), or 24 raw bytes
// of rosette text. Missing bytes are zeros.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/strain_section.h"
#include "fuzz_support.h"

namespace {

using veltara::StrainQuantity;
using veltara::fuzz::Expect;
using veltara::fuzz::Finding;
using Q = StrainQuantity;

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t next() { return at < size ? data[at++] : 0; }
  int sixteen() { return static_cast<std::int16_t>(next() << 8 | next()); }
};

std::string Reading(Bytes& in, bool huge) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | in.next();
  const int power = static_cast<int>(in.next()) - 128;
  const int exponent = huge ? std::clamp(power * 39, -4940, 4900) : power / 8;
  return std::to_string(static_cast<std::int32_t>(bits)) + "e" + std::to_string(exponent);
}

std::string Tenths(int tenths) {
  const int whole = tenths / 10, part = std::abs(tenths % 10);
  return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(part);
}

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double Value(const veltara::StrainFigures& f, Q q) { return *f.value(q); }  // Real is long double here (x87)

// m, d, h from the three gauges by elimination with partial pivoting; the
// determinant of the system beside them.
struct Reference {
  long double m, d, h, determinant;
};
Reference Solve(const std::array<long double, 3>& degrees, const std::array<long double, 3>& readings) {
  long double a[3][4];
  for (int i = 0; i < 3; ++i) {
    // fmod is exact: the turns are taken off in degrees, before π rounds.
    const long double phi = 2 * std::fmod(degrees[i], 180.0L) * kPi / 180;
    a[i][0] = 1;
    a[i][1] = std::cos(phi);
    a[i][2] = std::sin(phi);
    a[i][3] = readings[i];
  }
  long double determinant = 1;
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 3; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    if (pivot != col) {
      for (int k = 0; k < 4; ++k) std::swap(a[pivot][k], a[col][k]);
      determinant = -determinant;
    }
    determinant *= a[col][col];
    if (a[col][col] == 0) return {0, 0, 0, 0};
    for (int row = col + 1; row < 3; ++row) {
      const long double factor = a[row][col] / a[col][col];
      for (int k = col; k < 4; ++k) a[row][k] -= factor * a[col][k];
    }
  }
  long double x[3];
  for (int row = 2; row >= 0; --row) {
    long double sum = a[row][3];
    for (int k = row + 1; k < 3; ++k) sum -= a[row][k] * x[k];
    x[row] = sum / a[row][row];
  }
  return {x[0], x[1], x[2], determinant};
}

void ExpectNear(long double actual, long double expected, long double tolerance, const std::string& what) {
  Expect(std::fabs(actual - expected) <= tolerance,
         what + ": " + std::to_string(static_cast<double>(actual)) + " against the reference's " +
             std::to_string(static_cast<double>(expected)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  const std::uint8_t flags = in.next();
  const bool huge = flags & 32;
  veltara::StrainTexts texts;
  texts.first = Reading(in, huge);
  texts.second = Reading(in, huge);
  texts.third = Reading(in, huge);
  static constexpr const char* kKinds[4] = {"", "rectangular", "delta", nullptr};
  if (flags & 16) {
    for (int i = 0; i < 24; ++i) {
      const char c = static_cast<char>(in.next());
      if (c == 0) break;
      texts.rosette += c;
    }
  } else if (kKinds[flags & 3] != nullptr) {
    texts.rosette = kKinds[flags & 3];
  } else {
    texts.rosette = Tenths(in.sixteen()) + "/" + Tenths(in.sixteen()) + "/" + Tenths(in.sixteen());
  }
  if (flags & 4) texts.theta = Tenths(in.sixteen());
  if (flags & 8) {
    texts.e = std::to_string(in.sixteen());
    texts.nu = "0." + std::to_string(in.next() % 60);
  }
  const std::string where = "the rosette '" + veltara::fuzz::Escaped(texts.rosette) + "' " + texts.first + " " +
                            texts.second + " " + texts.third + " θ " + texts.theta + " E " + texts.e + " ν " + texts.nu;

  veltara::StrainSolution solution;
  try {
    solution = veltara::SolveStrainSection(texts);
  } catch (const veltara::EConvertError&) {
    return 0;
  } catch (const veltara::EStrainInput& error) {
    // The reader refuses only what is no rosette or no material.
    const bool named = texts.rosette == "rectangular" || texts.rosette == "delta" || texts.rosette.empty();
    if (named && texts.e.empty()) Finding(where + ": a named rosette refused: " + error.message());
    return 0;
  } catch (const std::exception& error) {
    Finding(where + " threw an exception it does not document: " + error.what());
  }
  veltara::fuzz::ExpectArithmeticMode("SolveStrainSection");
  Expect(solution.section == veltara::BuildStrainSection(texts), where + ": a second run gives another section");
  Expect(solution.section == veltara::detail::BuildStrainSectionStepByStep(texts),
         where + ": checking each operation as it runs gives another section");
  const veltara::StrainSolution english = veltara::SolveStrainSection(texts, veltara::Language::kEnglish);
  Expect(english.figures == solution.figures, where + ": the English section gives other figures");
  Expect(english.section == veltara::detail::BuildStrainSectionStepByStep(texts, veltara::Language::kEnglish),
         where + ": the English section checked step by step is another");
  Expect(veltara::EndedByFault(english.section) == veltara::EndedByFault(solution.section),
         where + ": the English section ends otherwise");
  const veltara::StrainFigures& f = solution.figures;
  Expect(f.complete == !veltara::EndedByFault(solution.section), where + ": the figures disagree on the fault");
  for (std::size_t q = 0; q < veltara::kStrainQuantityCount; ++q) {
    Expect(f.values[q].has_value() == f.printed[q].has_value(), where + ": a value without its text");
    if (f.values[q]) {
      Expect(*f.printed[q] == veltara::NumberToText(*f.values[q]),
             where + ": " + veltara::StrainQuantityName(static_cast<Q>(q)) + " is not printed as its value");
    }
  }
  if (f.has(Q::E1) && f.has(Q::E2)) Expect(*f.value(Q::E1) >= *f.value(Q::E2), where + ": e1 below e2");
  if (f.inputs.kind == veltara::RosetteKind::kAngles) {
    for (int i = 0; i < 3; ++i) {
      for (int j = i + 1; j < 3; ++j) {
        // Each angle's remainder is exact; their difference is of two numbers below 180.
        const long double gap = std::fmod(std::fabs(std::fmod(static_cast<long double>(f.inputs.angles[i]), 180.0L) -
                                                    std::fmod(static_cast<long double>(f.inputs.angles[j]), 180.0L)),
                                          180.0L);
        Expect(std::fabs(static_cast<long double>(f.inputs.angles[i])) <= 1e6L, where + ": an angle beyond 1e6 taken");
        Expect(std::min(gap, 180 - gap) > 0.0099L, where + ": two angles of one direction were taken");
      }
    }
  }
  if (!f.complete || huge) return 0;

  // The independent solution, where the numbers are moderate.
  std::array<long double, 3> readings{}, degrees{};
  for (int i = 0; i < 3; ++i) {
    readings[i] = static_cast<long double>(f.inputs.readings[i]);
    degrees[i] = static_cast<long double>(f.inputs.angles[i]);
  }
  const long double largest = std::max({std::fabs(readings[0]), std::fabs(readings[1]), std::fabs(readings[2])});
  if (largest > 1e200L || (largest < 1e-200L && largest != 0)) return 0;
  Reference ref;
  if (f.inputs.kind == veltara::RosetteKind::kNone) {
    ref = {(readings[0] + readings[1]) / 2, (readings[0] - readings[1]) / 2, readings[2] / 2, 1};
  } else {
    ref = Solve(degrees, readings);
    if (ref.determinant == 0) return 0;
  }
  // Cramer's rule loses digits as the determinant's square.
  const long double tolerance = 1e-14L * largest / std::min(1.0L, ref.determinant * ref.determinant);
  ExpectNear(Value(f, Q::Ex), ref.m + ref.d, tolerance, where + ": ex");
  ExpectNear(Value(f, Q::Ey), ref.m - ref.d, tolerance, where + ": ey");
  ExpectNear(Value(f, Q::Gxy), 2 * ref.h, 2 * tolerance, where + ": gxy");
  const long double radius = std::hypot(ref.d, ref.h);
  ExpectNear(Value(f, Q::E1), ref.m + radius, 2 * tolerance, where + ": e1");
  ExpectNear(Value(f, Q::E2), ref.m - radius, 2 * tolerance, where + ": e2");
  ExpectNear(Value(f, Q::Gmax), 2 * radius, 4 * tolerance, where + ": gmax");

  // beta1 is ε1's direction, by the section's own strains.
  const long double ex = Value(f, Q::Ex), ey = Value(f, Q::Ey), gxy = Value(f, Q::Gxy);
  const long double e1 = Value(f, Q::E1);
  Expect(f.has(Q::Beta1) != f.everyDirectionPrincipal, where + ": beta1 printed for a circle of radius 0, or missing");
  if (f.has(Q::Beta1)) {
    const long double phi = 2 * Value(f, Q::Beta1) * kPi / 180;
    const long double at = (ex + ey) / 2 + (ex - ey) / 2 * std::cos(phi) + gxy / 2 * std::sin(phi);
    const long double scale = std::max({std::fabs(ex), std::fabs(ey), std::fabs(gxy)});
    ExpectNear(at, e1, 1e-9L * scale, where + ": the strain at beta1 is not e1");
  }
  if (f.has(Q::G)) {
    const long double e = static_cast<long double>(*f.inputs.e), nu = static_cast<long double>(*f.inputs.nu);
    const long double sx = e / (1 - nu * nu) * (ex + nu * ey) / 1e6L;
    const long double sy = e / (1 - nu * nu) * (ey + nu * ex) / 1e6L;
    const long double scale = e * std::max({std::fabs(ex), std::fabs(ey), std::fabs(gxy)}) / 1e6L;
    ExpectNear(Value(f, Q::Bx), sx, 1e-15L * scale, where + ": Bx");
    ExpectNear(Value(f, Q::By), sy, 1e-15L * scale, where + ": By");
    ExpectNear(Value(f, Q::Txy), e / (2 * (1 + nu)) * gxy / 1e6L, 1e-15L * scale, where + ": Txy");
  }
  return 0;
}
