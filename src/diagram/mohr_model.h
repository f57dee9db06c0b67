// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the diagram shows, worked out from the report's own figures: Mohr's
// circle in the (σ, τ) plane, its points and arcs, the three element drawings
// and the legend. Plain C++ without Qt, so every rule of the picture can be
// tested as numbers; mohr_layout.h lays it out.
//
// Sign convention, the report's: the plane at α has the point N = (Bn, Tn),
// so the x face (α = 0) is X = (σx, −τxy) and the y face (α = 90°) is
// Y = (σy, τxy). With τ drawn upwards, N is X turned about the centre by 2α
// counterclockwise.
//
// Values may be of any extended size (1e-4000 … 1e4000), so the axes show
// them divided by a power of ten, `exponent`; every coordinate here is such a
// scaled double, never an infinity or a NaN. Every number the picture writes
// is the report's text of that quantity (or, for tick marks, the tick's own
// value through the same conversion), in the current decimal separator.
//
//   8, 12.6, 4, 37 → centre (10.3, 0), radius 4.614…, N (13.511…, −3.313…),
//                    arc X→N 74°, arc X→B1 119.9°, exponent 0

#include <optional>
#include <string>
#include <vector>

#include "core/stress_report.h"
#include "core/stress_space.h"
#include "core/presentation.h"
#include "diagram/display_list.h"
#include "diagram/model_parts.h"
#include "diagram/principal_circles.h"

namespace veltara::diagram {

// A tick mark on an axis: where it stands (scaled) and what it reads.
struct Tick {
  double at = 0;
  std::string text;
};

// Round ticks over [low, high] (scaled units): a step of 1, 2 or 5 times a
// power of ten, the least of them no smaller than span / count, each text the
// core's own writing of that round number (the report's digits and decimal
// separator, no binary noise: 3 × 0.1 reads "0.3"). Zero is left out unless
// asked for, as the circle's axes mark the origin once where they cross.
//   0, 10, span 10, count 5        → 2, 4, 6, 8, 10
//   -4.6, 15.2, span 19.8, count 5 → 0, 5, 10, 15 (zero asked for)
std::vector<Tick> RoundTicks(double low, double high, double span, int count, bool withZero = false);

// An arrow of an element drawing: which stress, its sign (−1, 0, +1) and how
// long it is against the longest arrow of the same drawing (0 … 1).
struct StressArrow {
  std::string name;  // "σx", "Bn", "B1", …
  int sign = 0;
  double length = 0;
  Role role = Role::kInk;  // the colour of the point it belongs to on the circle
};

// One of the three element drawings: the square turned by `angleDegrees`
// (counterclockwise from the x axis) with the normal stress on the face
// whose normal is at that angle, the normal stress on the face at 90° more,
// and the shear stress on the first face (positive along the face's normal
// turned clockwise, as the report counts Tn). A missing arrow was not computed.
struct Element {
  std::string title;  // bilingual
  double angleDegrees = 0;
  std::string angleName;  // "α", "alfa1"; empty: the angle is not written
  std::string angleText;  // as the report prints it, e.g. "37" or "59.9494509193073"
  std::optional<StressArrow> normal, crossNormal, shear;
  // Whether the two faces beside the first carry the matching shear of
  // equilibrium too; the plane at α shows the shear of its own faces only.
  bool complementaryShear = true;
};

struct MohrModel {
  int exponent = 0;  // the axes show value / 10^exponent

  // The view, in scaled units: always holds the origin and every point.
  double sigmaMin = -1, sigmaMax = 1, tauMin = -1, tauMax = 1;
  std::vector<Tick> sigmaTicks, tauTicks;

  // Each point is there only when the report computed what it needs; the
  // model of a general state in space has no exercise, and none of them.
  std::optional<Point> x, y, n, centre, b1, b2, shearMax, shearMin;
  double radius = 0;  // with centre: the circle, T(max/min)

  // Arcs about the centre in degrees, counterclockwise positive, starting at X.
  std::optional<double> arcToN;   // 2α
  std::optional<double> arcToB1;  // 2·alfa1

  // The state in space's three circles, when its sections are drawn too.
  std::optional<SpaceCircles> space;

  Element given, turned, principal;
  std::vector<LegendLine> legend;
  std::vector<std::string> notes;  // what the picture cannot show, bilingual
  // The language of the titles and notes above, and of the explorer's model
  // at θ (angle_sweep.h): a view lays out a model built in its own language.
  Language language = Language::kBulgarian;

  // The report's figures the picture is drawn from: the construction's steps
  // quote their numbers, the explorer solves the report again from their
  // inputs at its own angle, and a student's answers are judged against them.
  StressFigures figures;
};

// The picture of a report's figures, with the three circles of its
// sections 4 and 5 when `space` is given. Never throws for figures that a
// report and its sections produced, complete or ended by a fault. The
// elements' titles and the notes are said in `language`, the view's (mohr_layout.h).
MohrModel BuildMohrModel(const StressFigures& figures, const SpaceFigures* space = nullptr,
                         Language language = Language::kBulgarian);

// The picture of a general state in space: the three circles alone, no
// exercise and so no circle of the plane, no construction and no elements.
MohrModel BuildSpaceModel(const SpaceFigures& space, Language language = Language::kBulgarian);

// The one a front end asks for: the exercise's picture (with the circles of
// `space` when given), or without an exercise the general state's.
MohrModel BuildDiagramModel(const StressFigures* figures, const SpaceFigures* space,
                            Language language = Language::kBulgarian);

// The value v drawn on axes of `exponent`: v / 10^exponent as a double, 0 for
// values too small to show, never infinite.
double Scaled(const Real& value, int exponent);

// Shared by the picture's texts, from the catalogue (core/texts.h), in a
// language: the default is Bulgarian with its Latin transliteration.
std::string MohrTitle(Language language = Language::kBulgarian);  // "Кръг на Мор (Kryg na Mor)"
//   "σ > 0 опън (opyn);  X(σx; −τxy), Y(σy; τxy), N(Bn; Tn);  2α обратно на часовника (obratno na 4asovnika)"
// In English with the English notation and how its shear differs from the
// textbooks' (a third language says the same in its own words):
//   "σ > 0 tension;  X(σx; −τxy), Y(σy; τxy), N(σn; τn);  2α counterclockwise;  τn = −τx′y′ of Gere and Hibbeler"
std::string SignConvention(Language language = Language::kBulgarian);
// With the state in space's three circles, beside the exercise's or alone.
std::string CirclesTitle(Language language = Language::kBulgarian);
// The general state in space's foot, which has no exercise:
//   "σ > 0 опън (opyn);  S1 ≥ S2 ≥ S3;  T12 = (S1 − S2)/2,  T23 = (S2 − S3)/2,  T13 = (S1 − S3)/2"
std::string SpaceConvention(Language language = Language::kBulgarian);

}  // namespace veltara::diagram
