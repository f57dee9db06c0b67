// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/angle_sweep.h"

#include <algorithm>
#include <cmath>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "diagram/font_metrics.h"
#include "diagram/geometry.h"
#include "diagram/notation.h"
#include "diagram/plane.h"

namespace veltara::diagram {
namespace {


constexpr double kTitleSize = 14;
constexpr double kTitlePitch = 1.15 * kTitleSize;
constexpr double kValueSize = 15;
constexpr double kValuePitch = 1.15 * kValueSize + 4;
constexpr double kTickSize = 13;
constexpr int kValueTicks = 6;  // about as many steps of the values' scale, never more

// An angle folded into (−90°, 90°]: the curves repeat every 180°.
double Folded(double degrees) {
  double folded = std::fmod(90 - degrees, 180.0);
  if (folded < 0) folded += 180;
  return 90 - folded;
}

const Real kHalfTurn = 180;
const Real kQuarterTurn = 90;

// θ by whole half turns into (−90°, 90°], in the report's arithmetic. Each
// pass takes off the half turns its rounded quotient holds; for a θ of many
// digits the product is rounded too, and a few passes more take off the rest.
Real Wrapped(Real theta) {
  while (theta > kQuarterTurn || theta <= -kQuarterTurn) {
    const Real turns = RoundToInteger(theta / kHalfTurn);
    const Real rest = turns == 0 ? theta : theta - turns * kHalfTurn;
    if (rest > kQuarterTurn) {
      theta = rest - kHalfTurn;
    } else if (rest <= -kQuarterTurn) {
      theta = rest + kHalfTurn;
    } else {
      theta = rest;
    }
  }
  return theta;
}

std::string ValueLine(const StressFigures& figures, Quantity q, const char* name, const std::string& theta,
                      Language language) {
  const std::string head = InNotation(std::string(name), language) + "(" + theta + ")";
  return figures.has(q) ? head + " = " + *figures[q] : head + ": " + Text(TextId::kDiagramReportStopped, language);
}

}  // namespace

// B is wider than T in every sans font: "Bn(…)" is the wider line.
std::string WidestValueLine() { return std::string("Bn(") + kWidestTheta + ") = " + kWidestValue; }

std::optional<AngleSweep> SweepAt(const MohrModel& exercise, const std::string& thetaText) {
  const StressInputs& in = exercise.figures.inputs;
  StressFigures figures;
  Real theta = 0;
  try {
    // Read and turned into radians as the report reads α, so a θ the α box
    // would refuse is refused here too.
    theta = TextToNumber(thetaText);
    figures = SolveStressFiguresAt(in.sigmaX, in.sigmaY, in.tauXY, ReportDoubleAngle(theta));
  } catch (const Exception&) {
    return std::nullopt;
  }
  figures.inputs.alpha = theta;
  figures.inputs.alphaText = thetaText;

  AngleSweep sweep;
  sweep.thetaText = thetaText;
  // The state in space's circles stay: they do not turn with the plane.
  const Language language = exercise.language;
  sweep.model = BuildMohrModel(figures, exercise.space ? &exercise.space->figures : nullptr, language);
  Element& turned = sweep.model.turned;
  turned.title = Text(TextId::kDiagramElementAtTheta, language);
  turned.angleName = "θ";
  sweep.thetaDegrees = Folded(turned.angleDegrees);
  sweep.bn = ValueLine(figures, Quantity::Bn, "Bn", thetaText, language);
  sweep.tn = ValueLine(figures, Quantity::Tn, "Tn", thetaText, language);

  // Drawing only: the circle's own formulas in double, from X and Y as drawn.
  const Point x = *sweep.model.x, y = *sweep.model.y;
  const double m = (x.sigma + y.sigma) / 2, d = (x.sigma - y.sigma) / 2, t = y.tau;
  sweep.bnCurve.reserve(kSweepSamples);
  sweep.tnCurve.reserve(kSweepSamples);
  for (int i = 0; i < kSweepSamples; ++i) {
    const double phi = 2 * (-90.0 + 2 * i) * RadiansPerDegree();
    sweep.bnCurve.push_back(m + d * std::cos(phi) + t * std::sin(phi));
    sweep.tnCurve.push_back(d * std::sin(phi) - t * std::cos(phi));
  }
  return sweep;
}

void LayOutCurves(Layout& layout, const AngleSweep& sweep, const CurvesPlace& place) {
  const Box& box = place.box;
  // The title on as many lines as the box is wide for: one beside the
  // element, two in its column.
  const std::vector<std::string> title =
      Wrap(Text(TextId::kDiagramSweepTitle, sweep.model.language), box.width(), kTitleSize, true);
  for (std::size_t i = 0; i < title.size(); ++i) {
    layout.fixed({title[i], kTitleSize, true}, {box.left, box.top + kFontAscent * kTitleSize + i * kTitlePitch},
                 Anchor::kStart);
  }
  const Box& plot = place.plot;

  // The scale holds the whole circle, Bn from Bsr − R to Bsr + R and Tn
  // from −R to R, from X and Y alone: the same for every θ, so a drag turns
  // the cursor on a plot that stays where it is, even where the report's
  // value at θ passes the samples' highest.
  const Point x = *sweep.model.x, y = *sweep.model.y;
  const double m = (x.sigma + y.sigma) / 2, r = std::hypot((x.sigma - y.sigma) / 2, y.tau);
  double low = std::min({0.0, m - r, -r});
  double high = std::max({0.0, m + r, r});
  if (!(high - low > 0)) {
    low -= 1;
    high += 1;
  }
  const double margin = (high - low) * 0.08;
  low -= margin;
  high += margin;
  auto at = [&](double degrees, double value) {
    return Vec{plot.left + (degrees + 90) / 180 * plot.width(), plot.bottom - (value - low) / (high - low) * plot.height()};
  };

  // The θ axis on the zero line, its ticks every 45°.
  const Pen ink{Role::kInk, 1};
  layout.line(at(-90, 0), at(90, 0), ink);
  layout.line({plot.left, plot.top}, {plot.left, plot.bottom}, ink);
  const double textsTop = box.top + 20 + static_cast<double>(title.size() - 1) * kTitlePitch;
  const Box texts{box.left, textsTop, box.right, box.bottom};
  for (int degrees = -90; degrees <= 90; degrees += 45) {
    const Vec foot{at(degrees, 0).x, plot.bottom};
    layout.line(foot, foot + Vec{0, 4}, ink);
    const std::string text = (degrees < 0 ? "−" : "") + std::to_string(std::abs(degrees)) + "°";
    layout.tryAt({text, kTickSize}, {foot.x, foot.y + 5 + kFontAscent * kTickSize}, Anchor::kMiddle, texts);
  }
  if (sweep.model.exponent != 0) {
    layout.tryAt({"×10^" + std::to_string(sweep.model.exponent), kTickSize}, {plot.left - 4, plot.top + 10},
                 Anchor::kEnd, texts);
  }

  // The scale of Bn and Tn: a few round values beside the plot, zero (the θ
  // axis) among them, in the units of the circle's axes.
  for (const Tick& tick : RoundTicks(low, high, high - low, kValueTicks, true)) {
    const double y = at(-90, tick.at).y;
    layout.line({plot.left - 4, y}, {plot.left, y}, ink);
    layout.tryAt({tick.text, kTickSize}, {plot.left - 6, y + (kFontAscent - kFontDescent) / 2 * kTickSize},
                 Anchor::kEnd, texts);
  }

  std::vector<Vec> bn, tn;
  for (int i = 0; i < kSweepSamples; ++i) {
    const double degrees = -90.0 + 2 * i;
    bn.push_back(at(degrees, sweep.bnCurve[static_cast<std::size_t>(i)]));
    tn.push_back(at(degrees, sweep.tnCurve[static_cast<std::size_t>(i)]));
  }
  layout.polyline(std::move(bn), {Role::kPlane, 2});
  layout.polyline(std::move(tn), {Role::kCurve, 2});

  // The cursor at θ, and the report's values at it.
  const Layout::Moving moving(layout);
  const Point* n = sweep.model.n ? &*sweep.model.n : nullptr;
  const double cursor = sweep.thetaDegrees;
  layout.line({at(cursor, 0).x, plot.top}, {at(cursor, 0).x, plot.bottom}, {Role::kConstruction, 1.2});
  struct Value {
    std::optional<double> value;
    const std::string& text;
    Role role;
  };
  const Value values[] = {{n ? std::optional(n->sigma) : std::nullopt, sweep.bn, Role::kPlane},
                          {n ? std::optional(n->tau) : std::nullopt, sweep.tn, Role::kCurve}};
  for (const Value& v : values) {
    if (v.value) layout.marker(at(cursor, *v.value), v.role);
  }
  if (place.valuesOnLines) {
    // Each on its line under the title, smaller only when it is wider than
    // the box (a θ typed with many digits): the plot never moves for it.
    double line = textsTop;
    for (const Value& v : values) {
      const double width = TextWidth(v.text, kValueSize, true);
      const double size = width > box.width() ? kValueSize * (box.width() / width) * 0.999 : kValueSize;
      layout.fixed({v.text, size, true, v.role}, {box.left, line + kFontAscent * size}, Anchor::kStart);
      line += kValuePitch;
    }
    return;
  }
  // The texts beside the cursor, on whichever side has room.
  const bool right = cursor < 30;
  double line = plot.top + 4;
  for (const Value& v : values) {
    const Label label{v.text, kValueSize, true, v.role};
    const double width = TextWidth(label.text, label.size, true), height = (kFontAscent + kFontDescent) * kValueSize;
    const Vec near = v.value ? at(cursor, *v.value) : Vec{at(cursor, 0).x, line};
    const double side = right ? 0 : 180;
    layout.centred(label, AroundPoint(near, side, width, height, {10, 20, 32, 48}),
                   {at(cursor, 0).x + (right ? 1 : -1) * (width / 2 + 8), line + height / 2}, texts);
    line += height + 4;
  }
}

std::string WrappedAngle(const std::string& theta) {
  const Real value = TextToNumber(theta);
  const Real wrapped = Wrapped(value);
  // Within the range already: as typed, as the report copies α.
  return wrapped == value ? theta : NumberToText(wrapped);
}

std::vector<SnapAngle> SnapAngles(const StressFigures& figures) {
  std::vector<SnapAngle> snaps;
  try {
    snaps.push_back({"α", WrappedAngle(figures.inputs.alphaText)});
  } catch (const Exception&) {
    // An α the report could not read has no plane to snap to.
  }
  if (figures.has(Quantity::Alfa1)) snaps.push_back({"alfa1", WrappedAngle(*figures[Quantity::Alfa1])});
  if (figures.has(Quantity::Alfa2)) snaps.push_back({"alfa2", WrappedAngle(*figures[Quantity::Alfa2])});
  if (const std::optional<Real>& alfa1 = figures.value(Quantity::Alfa1)) {
    // From alfa1's extended value, which lies within ±90°: no fault can come.
    snaps.push_back({"Tmax", NumberToText(Wrapped(*alfa1 + static_cast<Real>(45)))});
    snaps.push_back({"Tmin", NumberToText(Wrapped(*alfa1 - static_cast<Real>(45)))});
  }
  return snaps;
}

std::string MovedAngle(const std::string& theta, int tenths) {
  // The α box holds a finite number below 1e4932; a step of a few degrees
  // cannot overflow it.
  return NumberToText(Wrapped(TextToNumber(theta) + static_cast<Real>(tenths) / static_cast<Real>(10)));
}

namespace {

// The explorer's element turns about this point (mohr_layout.cpp lays the
// element out in kExplorerElementBox, its square 18 below the box's middle).
constexpr Vec kElementCentre{(kExplorerElementBox.left + kExplorerElementBox.right) / 2,
                             (kExplorerElementBox.top + kExplorerElementBox.bottom) / 2 + 18};
constexpr double kGrip = 16;  // how near N a press takes hold of it

// An angle in degrees as the α box takes it, to a tenth, folded into (−90, 90].
std::string TenthsText(double degrees) {
  long tenths = std::lround(Folded(degrees) * 10);
  if (tenths <= -900) tenths += 1800;  // −89.96° rounds to the plane of 90°
  return NumberToText(static_cast<Real>(tenths) / static_cast<Real>(10));
}

}  // namespace

Handle HandleAt(const AngleSweep& sweep, Vec at, const ExplorerPlaces& places) {
  const MohrModel& m = sweep.model;
  if (m.n) {
    const Plane plane(m, places.circle);
    if (Length(plane.map(*m.n) - at) <= kGrip) return Handle::kPoint;
  }
  if (Length(at - kElementCentre) <= 80 && kExplorerElementBox.contains({at.x, at.y, at.x, at.y})) {
    return Handle::kElement;
  }
  if (places.curves.plot.grown(6).contains({at.x, at.y, at.x, at.y})) return Handle::kCursor;
  return Handle::kNone;
}

std::string DraggedAngle(const AngleSweep& sweep, Handle handle, Vec at, const ExplorerPlaces& places) {
  const MohrModel& m = sweep.model;
  switch (handle) {
    case Handle::kPoint: {
      const Plane plane(m, places.circle);
      const Vec c = m.centre ? plane.map(*m.centre) : (plane.map(*m.x) + plane.map(*m.y)) * 0.5;
      return TenthsText((DirectionOf(c, at) - DirectionOf(c, plane.map(*m.x))) / 2);
    }
    case Handle::kElement: return TenthsText(DirectionOf(kElementCentre, at));
    case Handle::kCursor: {
      const Box& plot = places.curves.plot;
      const double share = std::clamp((at.x - plot.left) / plot.width(), 0.0, 1.0);
      // −90° is the plane of 90°, which stands at the plot's right end.
      const long tenths = std::max(std::lround(share * 1800) - 900, -899L);
      return NumberToText(static_cast<Real>(tenths) / static_cast<Real>(10));
    }
    case Handle::kNone: break;
  }
  return sweep.thetaText;
}

}  // namespace veltara::diagram
