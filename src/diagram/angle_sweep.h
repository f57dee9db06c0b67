// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explorer: one angle θ that moves the point N on the circle, the element
// turned to θ and a cursor on the curves Bn(θ) and Tn(θ), plotted for θ from
// −90° to 90°.
//
// The values at θ are the report's own: the report's calculation run again at
// α = θ on the exercise's σx, σy and τxy (the same extended arithmetic, rules
// and 15 digits), so at θ = α they are the report's Bn(α) and Tn(α), character
// for character, and any θ gives what a fresh report at α = θ prints. The
// curves themselves are drawing only, sampled in double.
//
//   exercise 8, 12.6, 4, 37; θ "37"   → lines "Bn(37) = 13.5110808653742", "Tn(37) = -3.31345132392613"
//   θ "0"                              → "Bn(0) = 8", "Tn(0) = -4"
//   θ "abc"                            → nothing: θ is read as the α box is, and this is no number

#include <optional>
#include <string>
#include <vector>

#include "core/stress_report.h"
#include "diagram/label_placer.h"
#include "diagram/mohr_model.h"
#include "diagram/plane.h"

namespace veltara::diagram {

struct AngleSweep {
  std::string thetaText;  // as typed, copied verbatim into the texts as the report copies α
  double thetaDegrees = 0;  // θ folded into (−90°, 90°]: where the cursor stands on the curves
  // The picture at θ: the report solved at α = θ, so N, the arc 2θ and the
  // turned element stand at θ; every other number is the exercise's.
  MohrModel model;
  std::string bn, tn;  // "Bn(θ) = …" and "Tn(θ) = …", or what stopped the report before them
  // The curves in the model's scaled units, one sample every 2° from −90° to 90°.
  std::vector<double> bnCurve, tnCurve;
};

inline constexpr int kSweepSamples = 91;

// Where the explorer stands in the design (display_list.h's units): the
// element at θ in the first element's place, the curves beside it.
inline constexpr Box kExplorerElementBox{20, 600, 400, 835};
inline constexpr Box kCurvesBox{420, 600, 1180, 838};
// The plot inside the curves' box, less the room of its title and ticks.
inline constexpr Box kCurvesPlot{kCurvesBox.left + 60, kCurvesBox.top + 34, kCurvesBox.right - 16,
                                 kCurvesBox.bottom - 26};

// Where the curves stand: beside the element at θ, or for a narrow screen
// (DiagramView::narrow, mohr_layout.h) below it in the element's column, as
// narrow as the element, so that on a phone their texts are as large as the
// element's. There the column has no room beside the cursor for the values
// at it: they take lines of their own above the plot, each as large as fits.
struct CurvesPlace {
  Box box;   // the curves with their title, values and ticks
  Box plot;  // θ from −90° at its left to 90° at its right
  bool valuesOnLines = false;
};
inline constexpr CurvesPlace kCurvesBeside{kCurvesBox, kCurvesPlot, false};
inline constexpr CurvesPlace kCurvesBelow{{20, 845, 400, 1125}, {80, 935, 384, 1099}, true};

// Where the explorer's handles stand: N in the circle's region (plane.h),
// the cursor in the curves' plot; the design's, or the narrow form's.
struct ExplorerPlaces {
  Box circle;
  CurvesPlace curves;
};
inline constexpr ExplorerPlaces kDesignPlaces{kCircleBox, kCurvesBeside};
inline constexpr ExplorerPlaces kNarrowPlaces{kNarrowCircleBox, kCurvesBelow};

// The longest texts the explorer's field and its value lines hold, by which
// a front end sizes them: θ with the report's 15 digits just inside the
// range (with the wider minus a student may type), and the report's longest
// writing of a number, its 15 digits with a sign and a four-digit exponent.
inline constexpr const char* kWidestTheta = "−89.9999999999999";
inline constexpr const char* kWidestValue = "-1.23456789012345E-4932";
// "Bn(−89.9999999999999) = -1.23456789012345E-4932": the wider of the two lines.
std::string WidestValueLine();

// The explorer at θ for a picture's exercise; nothing when θ is not a number
// as the α box reads it, or overflows in radians as α would. Its texts, and
// the curves' title, are in the exercise model's language.
std::optional<AngleSweep> SweepAt(const MohrModel& exercise, const std::string& thetaText);

// The curves with their cursor, and the values at the cursor, in the place's box.
void LayOutCurves(Layout& layout, const AngleSweep& sweep, const CurvesPlace& place = kCurvesBeside);

// A plane and its normal turned by 180° are one plane: θ by whole half turns
// into (−90°, 90°], the range of the curves, in the report's arithmetic; a θ
// within it already is kept as typed. θ must be a number the α box takes.
//   "37" → "37"; "104.949450919307" → "-75.0505490806927"; "-90" → "90"; "270" → "90"
std::string WrappedAngle(const std::string& theta);

// The angles the explorer snaps to, each as the α box would take it and
// wrapped into (−90°, 90°]: the exercise's α, alfa1 and alfa2 as the report
// prints them, and the planes of Tmax and Tmin, alfa1 ± 45° (N at the top and
// the bottom of the circle). An angle the report did not reach is left out.
// The values at a snap are the report's at α = that angle (SweepAt).
//   8, 12.6, 4, 37 → α "37", alfa1 "59.9494509193073", alfa2 "-30.0505490806927",
//                    Tmax "-75.0505490806927", Tmin "14.9494509193073"
struct SnapAngle {
  const char* name;  // "α", "alfa1", "alfa2", "Tmax", "Tmin"
  std::string theta;
};
std::vector<SnapAngle> SnapAngles(const StressFigures& figures);

// θ moved by tenths of a degree, in the report's arithmetic, as the α box
// would take it, wrapped into (−90°, 90°]: "23.5", +10 → "24.5"; "0", −1 →
// "-0.1"; "85", +150 → "-80"; "-89.9", −1 → "90". θ must be a number.
std::string MovedAngle(const std::string& theta, int tenths);

// What a pointer pressed in the explorer's picture takes hold of: the point N,
// the element at θ, or the curves' cursor, with N and the curves where
// `places` puts them.
enum class Handle { kNone, kPoint, kElement, kCursor };
Handle HandleAt(const AngleSweep& sweep, Vec at, const ExplorerPlaces& places = kDesignPlaces);

// The angle the pointer at `at` gives the handle, to a tenth of a degree, as
// the α box would take it: N turned about the centre gives 2θ, the element's
// normal θ, the cursor θ along the curves' axis. Within (−90°, 90°], where
// every plane has one direction.
std::string DraggedAngle(const AngleSweep& sweep, Handle handle, Vec at,
                         const ExplorerPlaces& places = kDesignPlaces);

}  // namespace veltara::diagram
