// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state in space on the (σ, τ) plane: the three circles spanned by the
// principal stresses S1 ≥ S2 ≥ S3 (core/stress_space.h), each through two of
// them, centre (Si + Sj)/2 on the σ axis and radius Tij; the largest, through
// S1 and S3, carries the absolute maximum shear T13 at its top. Every stress
// and shear state of the point lies in the band between the largest circle
// and the two smaller ones, which is why the plane's own circle may not hold
// the largest shear.
//
// Coordinates are scaled as the model's (mohr_model.h, `exponent`) and
// computed in double from the core's values, for drawing only; every text is
// the core's printed digits.
//
//   S = 104.72…, 15.27…, 0 → circles (60, 0) r 44.72…, (7.64…, 0) r 7.64…,
//                             (52.36…, 0) r 52.36…; the mark (52.36…, 52.36…)
//                             named "T13 = 52.3606797749979"

#include <optional>
#include <string>
#include <vector>

#include "core/presentation.h"
#include "core/stress_space.h"
#include "diagram/display_list.h"

namespace veltara::diagram {

struct Point;
struct LegendLine;
class Layout;
class Plane;

struct PrincipalCircle {
  double centre = 0;  // on the σ axis
  double radius = 0;
  Role role = Role::kCircle13;
};

struct SpaceCircles {
  // The principal stresses on the σ axis, each where the sections computed it.
  std::optional<double> s1, s2, s3;
  // S1–S2, S2–S3, S1–S3, those whose two stresses were computed.
  std::vector<PrincipalCircle> circles;
  // The top of the largest circle and its name with the printed T13; none
  // when the sections printed no T13.
  std::optional<double> absoluteMaxSigma, absoluteMaxTau;
  std::string absoluteMaxLabel;  // "T13 = 52.3606797749979"
  SpaceFigures figures;          // what the circles were drawn from
};

// What a point of the picture prints for its two coordinates, where the
// report or the sections print them: B2 its B2, S2 its S2 and τ = 0 on the
// σ axis (kOnAxis), the top of the largest circle its T13 alone. A
// coordinate that is drawn but printed by no one (X's σx) is empty.
struct PrintedCoordinates {
  std::optional<std::string> sigma, tau;
};
inline constexpr const char* kOnAxis = "0";

// Whether two points drawn on one spot are one point by their printed
// values, and so share a label: every coordinate both print is printed the
// same, and they share one at least. B2 = 5.68589120197627 and
// S2 = 5.70077742982664 may fall within a pixel of each other, yet they are
// two values and keep two labels.
//   {"5.7", "0"}, {"5.7", "0"}   → alike
//   {"5.7", "0"}, {"5.71", "0"}  → not alike
//   {none, "5.4"}, {"10.3", "5.4"} → alike (T13 at the top of the circle of Tmax)
//   {none, none}, {"5.7", "0"}   → not alike: nothing printed to hold them to
bool PrintedAlike(const PrintedCoordinates& a, const PrintedCoordinates& b);

// S1, S2, S3 as they print on the σ axis, and the top of the largest circle
// by its T13; empty where the sections printed none.
PrintedCoordinates PrintedStress(const SpaceFigures& figures, SpaceQuantity q);
PrintedCoordinates PrintedAbsoluteMax(const SpaceFigures& figures);

// The largest magnitude the circles reach on either axis: what the axes'
// power of ten must hold. 0 when nothing was computed.
Real SpaceExtent(const SpaceFigures& figures);

// The circles of the sections' figures on axes of `exponent`.
SpaceCircles PlaceSpaceCircles(const SpaceFigures& figures, int exponent);

// The legend's lines: S1, S2, S3, then T12, T23, T13 in their circles'
// colours, T13 named the absolute maximum; and the notes for what the
// picture cannot show (a fault of the sections, three circles shrunk to a point).
// Their words in `language`.
std::vector<LegendLine> SpaceLegend(const SpaceFigures& figures, Language language = Language::kBulgarian);
std::vector<std::string> SpaceNotes(const SpaceFigures& figures, Language language = Language::kBulgarian);

// The circles as strokes: beside the plane's own circle they are dashed and
// thinner, so the circle the construction works on stays the one that reads
// first; alone they are drawn as the plane's circle is. A circle shrunk to
// a point has no stroke: its stresses' dots show it.
void LayOutSpaceCircles(Layout& layout, const SpaceCircles& space, const Plane& plane, bool besidePlaneCircle);

}  // namespace veltara::diagram
