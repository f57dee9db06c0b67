// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Strain at a point: the report's section 6, written only when asked for, in
// the report's manner (its 15 digits, its number rules, its fault rule).
//
// Strains are in µε (1 µε = 10⁻⁶), the unit gauges read in; stresses come out
// in the unit of E (MPa in the examples). The strain state εx, εy, γxy is
//   - given directly (`rosette` empty: the three texts are εx, εy, γxy); or
//   - read from a rosette of three gauges εa, εb, εc at the angles θa, θb, θc
//     from the x axis: "rectangular" (0/45/90), "delta" (0/60/120), or any
//     three angles "A/B/C" (degrees, the separator's decimal mark allowed).
//
// The order of operations, each rounded to extended, so that the digits are
// reproducible (d = (εx − εy)/2, m = (εx + εy)/2, h = γxy/2 as the plane
// report forms its d and m):
//   rectangular  εx = εa,  εy = εc,  γxy = (εb·2 − εa) − εc
//   delta        εx = εa,  εy = ((εb + εc)·2 − εa)/3,  γxy = ((εb − εc)·2)/√3
//   A/B/C        the system εi = εx·pi + εy·qi + γxy·ri with, from φi = 2θi,
//                pi = (1 + cos φi)/2, qi = (1 − cos φi)/2, ri = sin φi/2;
//                cos φi and sin φi are those of φi less its nearest multiple
//                of 90° (θi first reduced to [−90°, 90°]; both steps exact in
//                degrees), (rest·π)/180 in radians, turned back by the quarter
//                turns exactly, so that 0°, 45°, 90° … give 0 and ±1 exactly;
//                solved by Cramer's rule: with the minors
//                  M1 = q2·r3 − r2·q3, M2 = p2·r3 − r2·p3, M3 = p2·q3 − q2·p3,
//                D = (p1·M1 − q1·M2) + r1·M3,
//                εx = ((ε1·M1 − q1·(ε2·r3 − r2·ε3)) + r1·(ε2·q3 − q2·ε3)) / D,
//                εy = ((p1·(ε2·r3 − r2·ε3) − ε1·M2) + r1·(p2·ε3 − ε2·p3)) / D,
//                γxy = ((p1·(q2·ε3 − ε2·q3) − q1·(p2·ε3 − ε2·p3)) + ε1·M3) / D.
//   at θ         (c, s the cosine and sine of 2θ, as the report's α)
//                εn(θ) = (c·d + m) + s·h,  γnt(θ) = (s·d − c·h)·2
//                the report's Bn and Tn with ε for σ and γ/2 for τ, so that
//                γnt(0) = −γxy; γnt and γmax are whole shear strains.
//   principal    r = √(h·h + d·d), ε1 = r + m, ε2 = m − r,
//                tg(2·beta1) = γxy/(εx − εy) (not printed when εx = εy),
//                tg(beta1) = h/(ε1 − εy), as the report's tg(alfa1), formed
//                as h/(r + d) when d ≥ 0 and as (r − d)/h when d < 0 (the
//                same number; ε1 − εy = r + d would cancel there),
//                beta1 = (arctan(tg(beta1))·360)/(2π),
//                beta2 = beta1 − 90 when beta1 > 0, else beta1 + 90;
//                with h = 0 the directions are the axes (beta1 = 0 when
//                εx > εy, else 90, no tangent); with r = 0 (εx = εy, γxy = 0)
//                every direction is principal, and no direction is printed.
//                Neither is a fault: the section goes on.
//   check        ε1 + ε2 and εx + εy
//   shear        γmax = r·2 (= ε1 − ε2), esr = m
//   Hooke        (E > 0, 0 ≤ ν ≤ 0.5, both or neither)
//                G = E/((1 + ν)·2), k = E/(1 − ν·ν),
//                σx = (k·(εx + ν·εy))/10⁶, σy = (k·(εy + ν·εx))/10⁶,
//                τxy = (G·γxy)/10⁶, εz = −((ν/(1 − ν))·(εx + εy)).
// A fault in an operation (an overflow, a division by zero, an invalid
// operation) drops the line that needs it and everything after it and ends
// the section with the report's two fault lines. Only the conversions, which
// come first, throw: EConvertError for a reading, θ, E or ν that is no
// number (in the order rosette, the three readings, θ, E, ν), EOverflow for
// a θ above about 1.89e4931 whose radians overflow (as the report's α), EStrainInput
// for a rosette that is no rosette, a singular one (two angles equal or 180°
// apart, or within 0.01° of that, where the readings' digits say nothing of
// the strains; or an angle beyond ±10⁶ degrees), E ≤ 0, ν outside [0, 0.5], or E without ν.
//
// Worked examples (the numbers as the section prints them):
//   εx 770, εy −350, γxy 1940, E 70000, ν 0.33:
//     e1 = 1330.04464196745, e2 = -910.044641967453, tg(2beta1) = 1.73214285714286,
//     beta1 = 30.0006592302357, By = -7.53338570306363, Txy = 51.0526315789474
//   delta 800, −200, 625: ex = 800, ey = 16.6666666666667,
//     gxy = -952.627944162883, e1 = 1025, e2 = -208.333333333333
//   rectangular 100, 100, 100: e1 = e2 = 100, gmax = 0, every direction
//     principal, and the section ends normally.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/initial_values.h"
#include "core/presentation.h"
#include "core/real.h"
#include "core/section_figures.h"
#include "core/stress_report.h"
#include "core/texts.h"

namespace veltara {

// Section 6's inputs, as typed.
struct StrainTexts {
  std::string rosette;               // empty: the three texts are εx, εy, γxy; else "rectangular", "delta", "A/B/C"
  std::string first, second, third;  // εx, εy, γxy, or the readings εa, εb, εc in µε
  std::string theta;                 // empty: no line at θ
  std::string e, nu;                 // both empty: no Hooke's law

  bool operator==(const StrainTexts&) const = default;
};

// A rosette or its parameters that no section can be written for; the
// message is English, `words` the same in every language.
class EStrainInput : public Exception {
 public:
  explicit EStrainInput(Words words) : Exception(words.english), words_(std::move(words)) {}
  const Words& words() const { return words_; }

 private:
  Words words_;
};

enum class RosetteKind { kNone, kRectangular, kDelta, kAngles };

// The numbers section 6 prints, by their names in the text.
enum class StrainQuantity {
  Ex, Ey, Gxy, En, Gnt, Tan2Beta1, E1, E2, TanBeta1, Beta1, Beta2, SumE, SumXY, Gmax, Esr,
  G, Bx, By, Txy, Ez,
  kCount,
};
inline constexpr std::size_t kStrainQuantityCount = static_cast<std::size_t>(StrainQuantity::kCount);

// A quantity's name as the default section writes it: "ex", "gxy", "en",
// "gnt" (the section adds "(θ)"), "tg(2beta1)", "e1", "tg(beta1)", "beta1",
// "e1 + e2", "ex + ey", "gmax", "esr", "G", "Bx", "Txy", "ez".
const char* StrainQuantityName(StrainQuantity quantity);
// The same as the English section writes it: "εx", "γxy", "εn", "tan(θp1)", "θp1", "σx", …
const char* StrainQuantityEnglishName(StrainQuantity quantity);

// The inputs as converted.
struct StrainInputs {
  RosetteKind kind = RosetteKind::kNone;
  std::array<Real, 3> angles{};    // degrees; 0/45/90 and 0/60/120 for the named kinds
  std::array<Real, 3> readings{};  // εa, εb, εc, or εx, εy, γxy
  std::optional<Real> theta;
  std::optional<Real> e, nu;
  std::string rosetteText, thetaText;  // as typed
  bool operator==(const StrainInputs&) const = default;
};

struct StrainFigures : SectionFigures<StrainQuantity, kStrainQuantityCount, StrainInputs> {
  bool everyDirectionPrincipal = false;  // the circle of radius 0
  bool axesPrincipal = false;            // γxy = 0: the directions are the axes

  bool operator==(const StrainFigures&) const = default;
};

// Section 6 as report events (lines only). Throws what the contract above
// says the conversions throw, nothing else.
Report BuildStrainSection(const StrainTexts& texts, Language language = Language::kBulgarian);
Report BuildStrainSection(const StrainTexts& texts, const Presentation& presentation);

StrainFigures SolveStrainFigures(const StrainTexts& texts);
StrainFigures SolveStrainFigures(const StrainTexts& texts, const Presentation& presentation);

struct StrainSolution {
  Report section;
  StrainFigures figures;
};
StrainSolution SolveStrainSection(const StrainTexts& texts, Language language = Language::kBulgarian);
StrainSolution SolveStrainSection(const StrainTexts& texts, const Presentation& presentation);

// The stresses the gauges measured, as the plane report takes them: the
// printed texts of σx, σy, τxy and the α text. None when the section has no
// Hooke's law or a fault ended it before τxy.
std::optional<InitialValues> MeasuredStresses(const StrainFigures& figures, std::string_view alphaText);

// The line that introduces the report of the measured stresses, at α, in the
// presentation's language: "Напреженията, … при ъгъл 0 °:" and its Latin
// line, or one English line.
Report MeasuredStressesHeading(std::string_view alphaText, Language language);

namespace detail {
// The section as it would be with every operation checked as it runs: what
// the at-once calculation is held to.
Report BuildStrainSectionStepByStep(const StrainTexts& texts, Language language = Language::kBulgarian);
}  // namespace detail

}  // namespace veltara
