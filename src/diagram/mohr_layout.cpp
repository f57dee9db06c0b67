// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/mohr_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/texts.h"
#include "diagram/angle_sweep.h"
#include "diagram/construction_steps.h"
#include "diagram/font_metrics.h"
#include "diagram/geometry.h"
#include "diagram/ghost_marks.h"
#include "diagram/label_placer.h"
#include "diagram/notation.h"
#include "diagram/plane.h"

namespace veltara::diagram {
namespace {

// Regions of the design.
constexpr Box kTitleBox{20, 8, 1180, 44};
constexpr Box kLegendBox{740, 60, 1180, 590};
constexpr double kElementTop = 600;
constexpr double kElementHeight = 235;
constexpr double kElementWidth = 380;
constexpr double kElementPitch = 390;
constexpr Box kFootBox{20, 845, 1180, 873};
constexpr double kFootSize = 14;
// The narrow form's column, as wide as the first element, and how far apart
// its parts stand.
constexpr double kColumnLeft = 20;
constexpr double kColumnRight = 400;
constexpr double kColumnGap = 10;

// Where the texts of the (σ, τ) plane may stand: the circle's region, up to
// the title and short of the legend.
constexpr Box kPlaneTexts{2, 46, 736, 596};
constexpr Box kSpacePlaneTexts{2, 46, 736, 842};
constexpr Box kNarrowPlaneTexts{2, 46, 576, 596};
constexpr Box kNarrowSpacePlaneTexts{2, 46, 576, 842};

// Points closer than this on the page are one spot with one label.
constexpr double kSameSpot = 1.5;

constexpr double kPointLabelSize = 17;
constexpr double kAxisTitleSize = 18;
constexpr double kArrowLabelSize = 16;
constexpr double kLegendSize = 16;

// The (σ, τ) plane's part of the design: the circle's region (plane.h),
// where its texts may stand, and the sizes of its smaller texts, which the
// narrow form's narrower region sets a little larger.
struct PlaneSpace {
  Box circle;
  Box texts;
  double tickSize;
  double arcLabelSize;  // the arcs' names and the legs' of the right triangle
};

PlaneSpace PlaneSpaceOf(const MohrModel& m, bool narrow) {
  if (narrow) return {CircleBoxOf(m, true), m.x ? kNarrowPlaneTexts : kNarrowSpacePlaneTexts, 16, 16};
  return {CircleBoxOf(m), m.x ? kPlaneTexts : kSpacePlaneTexts, 14, 15};
}

std::string AxisName(const char* name, int exponent) {
  std::string text = name;
  if (exponent != 0) text += ", ×10^" + std::to_string(exponent);
  return text;
}

// With the explorer the axes' texts follow θ: a tick's number gives way to N
// and its label, and an axis title to the radius to N.
void LayOutAxes(Layout& layout, const MohrModel& m, const Plane& plane, const PlaneSpace& room, bool explorer) {
  const Box& v = plane.visible();
  const Box& texts = room.texts;
  const double tickSize = room.tickSize;
  const Vec o = plane.map({0, 0});
  const Pen axis{Role::kInk, 1.4};
  layout.arrow({v.left, o.y}, {v.right + 16, o.y}, axis);
  layout.arrow({o.x, v.bottom}, {o.x, v.top - 16}, axis);
  const Pen tick{Role::kInk, 1};
  for (const Tick& t : m.sigmaTicks) {
    const Vec at = plane.map({t.at, 0});
    layout.line(at + Vec{0, -4}, at + Vec{0, 4}, tick);
    const Layout::Moving moving(layout, explorer);
    layout.tryAt({t.text, tickSize}, {at.x, at.y + 5 + kFontAscent * tickSize}, Anchor::kMiddle, texts);
  }
  for (const Tick& t : m.tauTicks) {
    const Vec at = plane.map({0, t.at});
    layout.line(at + Vec{-4, 0}, at + Vec{4, 0}, tick);
    const Layout::Moving moving(layout, explorer);
    layout.tryAt({t.text, tickSize}, {at.x - 6, BaselineCentredOn(at.y, tickSize)}, Anchor::kEnd, texts);
  }
  const Layout::Moving moving(layout, explorer);
  layout.tryAt({"0", tickSize}, {o.x - 4, o.y + 4 + kFontAscent * tickSize}, Anchor::kEnd, texts);

  // The axis titles by the arrow heads, on whichever side is free.
  const Label sigma{AxisName("σ", m.exponent), kAxisTitleSize, true};
  const double above = o.y - 6 - kFontDescent * kAxisTitleSize, below = o.y + 8 + kFontAscent * kAxisTitleSize;
  const std::array<std::pair<Vec, Anchor>, 6> sigmaPlaces{{{{v.right + 30, above}, Anchor::kEnd},
                                                            {{v.right + 30, below}, Anchor::kEnd},
                                                            {{v.right + 30, above - 22}, Anchor::kEnd},
                                                            {{v.right + 30, below + 22}, Anchor::kEnd},
                                                            {{v.right + 30, above - 44}, Anchor::kEnd},
                                                            {{v.right + 30, below + 44}, Anchor::kEnd}}};
  bool placed = false;
  for (const auto& [at, anchor] : sigmaPlaces) {
    if ((placed = layout.tryAt(sigma, at, anchor, texts))) break;
  }
  if (!placed) {
    const double width = TextWidth(sigma.text, sigma.size, sigma.bold);
    layout.centred(sigma, {}, {v.right + 30 - width / 2, o.y - 20}, texts);
  }
  const Label tau{AxisName("τ", m.exponent), kAxisTitleSize, true};
  const double top = BaselineCentredOn(v.top - 12, kAxisTitleSize);
  const std::array<std::pair<Vec, Anchor>, 6> tauPlaces{{{{o.x + 8, top}, Anchor::kStart},
                                                          {{o.x - 8, top}, Anchor::kEnd},
                                                          {{o.x + 8, top + 22}, Anchor::kStart},
                                                          {{o.x - 8, top + 22}, Anchor::kEnd},
                                                          {{o.x + 8, top + 44}, Anchor::kStart},
                                                          {{o.x - 8, top + 44}, Anchor::kEnd}}};
  placed = false;
  for (const auto& [at, anchor] : tauPlaces) {
    if ((placed = layout.tryAt(tau, at, anchor, texts))) break;
  }
  if (!placed) layout.centred(tau, {}, {o.x + 60, v.top}, texts);
}

// An arc about `centre` from the direction `fromDegrees`, turning `turn`
// degrees, with a head showing which way the angle runs.
void LayOutArc(Layout& layout, Vec centre, double radius, double fromDegrees, double turn, Role role) {
  layout.arc(centre, radius, fromDegrees, turn, {role, 1.6});
  const double end = fromDegrees + turn, before = end - std::copysign(8.0, turn);
  layout.head(centre + Direction(end) * radius, centre + Direction(before) * radius, role, 9);
}

// The arc's name near its middle, outside the arc where it is free.
void LabelArc(Layout& layout, Vec centre, double radius, double fromDegrees, double turn, const Label& label,
              const Box& texts) {
  std::vector<Vec> places;
  for (double offset : {16.0, 26.0, -14.0, 38.0, 52.0}) {
    for (double share : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8}) {
      const double r = radius + offset;
      if (r > 0) places.push_back(centre + Direction(fromDegrees + turn * share) * r);
    }
  }
  const Vec middle = centre + Direction(fromDegrees + turn / 2) * (radius + 16);
  layout.centred(label, places, middle, texts);
}

// One spot of the circle and the names of the points that fall on it.
struct Spot {
  Vec at;
  std::vector<std::string> names;
  Role role;
  bool isCentre;
  // What its points print, and which of them are the state in space's.
  std::vector<std::pair<PrintedCoordinates, bool>> printed;
};

// A point of the circle: where the model has it, which part of the
// construction it is, and its name and colour.
struct Marked {
  std::optional<Point> point;
  Part part;
  std::string name;
  Role role;
  bool isCentre = false;
  PrintedCoordinates printed;
  bool space = false;  // S1, S2, S3 or the absolute maximum shear
};

// A point drawn within a pixel of a spot joins its label, as long as a point
// of the state in space joins only what prints its values the same: the
// plane's own points are one exercise's, and where they fall on one spot
// they are one point (Y = Tmax), but S2 beside B2 is the sections' own
// root, which may differ in the last digits.
bool JoinsSpot(const Spot& spot, const Marked& point, Vec at) {
  if (!(Length(spot.at - at) < kSameSpot)) return false;
  bool alike = false, needed = point.space;
  for (const auto& [printed, space] : spot.printed) {
    needed = needed || space;
    if (!(point.space || space) || (!printed.sigma && !printed.tau)) continue;
    if (!PrintedAlike(printed, point.printed)) return false;
    alike = true;
  }
  return alike || !needed;
}

// The points of the plane's circle, then those of the state in space: S1,
// S2, S3 on the σ axis and the absolute maximum shear at the top of the
// largest circle, named with its printed value.
std::vector<Marked> MarkedPoints(const MohrModel& m, bool space) {
  const StressFigures& f = m.figures;
  const std::optional<std::string>& bsr = f[Quantity::Bsr];
  const std::optional<std::string>& t = f[Quantity::TauExtreme];
  const std::optional<std::string> minusT = t ? std::optional("-" + *t) : std::nullopt;
  std::vector<Marked> marked = {
      {m.centre, Part::kCentre, "C", Role::kCircle, true, {bsr, kOnAxis}},
      {m.n, Part::kN, "N", Role::kPlane, false, {f[Quantity::Bn], f[Quantity::Tn]}},
      {m.x, Part::kX, "X", Role::kInk, false, {}},
      {m.y, Part::kY, "Y", Role::kInk, false, {}},
      {m.b1, Part::kB1, "B1", Role::kPrincipal, false, {f[Quantity::B1], kOnAxis}},
      {m.b2, Part::kB2, "B2", Role::kPrincipal, false, {f[Quantity::B2], kOnAxis}},
      {m.shearMax, Part::kShearPoints, "Tmax", Role::kShear, false, {bsr, t}},
      {m.shearMin, Part::kShearPoints, "Tmin", Role::kShear, false, {bsr, minusT}},
  };
  for (Marked& each : marked) each.name = InNotation(std::move(each.name), m.language);
  if (!space || !m.space) return marked;
  const SpaceCircles& circles = *m.space;
  const std::tuple<const std::optional<double>*, const char*, SpaceQuantity> stresses[] = {
      {&circles.s1, "S1", SpaceQuantity::S1}, {&circles.s2, "S2", SpaceQuantity::S2}, {&circles.s3, "S3", SpaceQuantity::S3}};
  for (const auto& [sigma, name, q] : stresses) {
    if (*sigma) {
      marked.push_back({Point{**sigma, 0}, Part::kCircle, name, Role::kInk, false,
                        PrintedStress(circles.figures, q), true});
    }
  }
  if (circles.absoluteMaxSigma) {
    marked.push_back({Point{*circles.absoluteMaxSigma, *circles.absoluteMaxTau}, Part::kCircle,
                      circles.absoluteMaxLabel, Role::kCircle13, false, PrintedAbsoluteMax(circles.figures), true});
  }
  return marked;
}

// With the explorer, N and what hangs on it (its radius, the arc 2θ) follow
// θ, and so do the plane's texts: each label gives way to N's, and a tick's
// number to N itself.
void LayOutCircle(Layout& layout, const MohrModel& m, DiagramParts parts, const StepView& steps,
                  const char* arcToNName, const PlaneSpace& room, bool explorer) {
  const Plane plane(m, room.circle);
  const Box& texts = room.texts;
  // The three circles of the state in space join the whole picture only:
  // the construction's steps build the plane's circle, and they would give
  // its answers away.
  const bool space = m.space.has_value() && steps.whole();
  const Vec x = m.x ? plane.map(*m.x) : Vec{}, y = m.y ? plane.map(*m.y) : Vec{};
  // Labels stand away from the circle's centre: the plane's, or without an
  // exercise the largest of the three.
  Vec c = m.x ? (x + y) * 0.5 : plane.map({0, 0});
  if (m.centre) {
    c = plane.map(*m.centre);
  } else if (!m.x && m.space && !m.space->circles.empty()) {
    c = plane.map({m.space->circles.back().centre, 0});
  }
  const double r = m.centre ? plane.length(m.radius) : 0;

  // The points first, so that no text of the plane covers one; those on one
  // spot are gathered under one label, the centre first so that it leads the
  // name of a circle shrunk to a point.
  std::vector<Spot> spots;
  for (const Marked& each : MarkedPoints(m, space)) {
    if (!each.point || !steps.shows(each.part)) continue;
    const Layout::Moving moving(layout, explorer && each.part == Part::kN);
    const Vec at = plane.map(*each.point);
    if (steps.newest(each.part)) HighlightPoint(layout, at);
    layout.marker(at, each.role);
    auto same = std::find_if(spots.begin(), spots.end(), [&](const Spot& s) { return JoinsSpot(s, each, at); });
    if (same == spots.end()) {
      spots.push_back({at, {each.name}, each.role, each.isCentre, {{each.printed, each.space}}});
    } else {
      same->names.push_back(each.name);
      same->printed.push_back({each.printed, each.space});
      if (same->role != each.role) same->role = Role::kInk;
      same->isCentre = false;
    }
  }

  LayOutAxes(layout, m, plane, room, explorer);
  if (space) LayOutSpaceCircles(layout, *m.space, plane, m.x.has_value());
  if (m.centre && r > 0.5 && steps.shows(Part::kCircle)) {
    if (steps.newest(Part::kCircle)) HighlightCircle(layout, c, r);
    layout.circle(c, r, {Role::kCircle, 2.2});
  }
  struct ArcToLabel {
    double radius, turn;
    std::string name;
    Role role;
  };
  std::vector<ArcToLabel> arcs;
  std::vector<std::pair<Label, Vec>> legNames;
  if (parts.construction && m.x && m.y) {
    // Solid and light: a dashed stroke costs several times a plain one.
    const Pen construction{Role::kConstruction, 1.1};
    auto stroke = [&](Part part, Vec from, Vec to) {
      if (!steps.shows(part)) return;
      if (steps.newest(part)) HighlightLine(layout, from, to);
      layout.line(from, to, construction);
    };
    stroke(Part::kDiameter, x, y);
    if (m.n) {
      const Layout::Moving moving(layout, explorer);
      stroke(Part::kRadiusToN, c, plane.map(*m.n));
    }
    if (m.shearMax) stroke(Part::kShearPoints, plane.map(*m.shearMax), plane.map(*m.shearMin));
    if (m.centre && steps.shows(Part::kLegs)) {
      // The right triangle whose hypotenuse is the radius C–X.
      const Vec foot = plane.map({m.x->sigma, 0});
      stroke(Part::kLegs, c, foot);
      stroke(Part::kLegs, foot, x);
      legNames.push_back({{"(σx − σy)/2", room.arcLabelSize, false, Role::kConstruction}, (c + foot) * 0.5});
      legNames.push_back({{"τxy", room.arcLabelSize, false, Role::kConstruction}, (foot + x) * 0.5});
    }
    if (m.arcToN && steps.shows(Part::kArcToN)) arcs.push_back({r * 0.55, *m.arcToN, arcToNName, Role::kPlane});
    if (m.arcToB1 && steps.shows(Part::kArcToB1)) arcs.push_back({r * 0.3, *m.arcToB1, InNotation("2·alfa1", m.language), Role::kPrincipal});
    for (const ArcToLabel& arc : arcs) {
      const Layout::Moving moving(layout, explorer && arc.role == Role::kPlane);
      const bool newest = steps.newest(arc.role == Role::kPlane ? Part::kArcToN : Part::kArcToB1);
      if (newest) HighlightArc(layout, c, arc.radius, DirectionOf(c, x), arc.turn);
      LayOutArc(layout, c, arc.radius, DirectionOf(c, x), arc.turn, arc.role);
    }
  }
  if (!parts.labels) return;

  const Layout::Moving labels(layout, explorer);
  for (const Spot& spot : spots) {
    std::string text;
    for (const std::string& name : spot.names) text += (text.empty() ? "" : " = ") + name;
    const Label label{text, kPointLabelSize, true, spot.role};
    // Away from the centre; the centre itself and points on it up and to the left.
    const Vec away = spot.at - c;
    double preferred = Length(away) > 1e-6 && !spot.isCentre ? DirectionOf(c, spot.at) : 135;
    // A point of the σ axis keeps its label above the axis, clear of the ticks below.
    if (std::fabs(std::sin(preferred * RadiansPerDegree())) < 0.3) preferred = preferred > 90 || preferred < -90 ? 150 : 30;
    const double width = TextWidth(text, label.size, true), height = (kFontAscent + kFontDescent) * label.size;
    const std::vector<Vec> places =
        AroundPoint(spot.at, preferred, width, height, {8, 14, 22, 32, 44, 60, 80, 105, 135, 170, 210, 260, 320});
    const Box box = layout.centred(label, places, spot.at, texts);
    // A label that had to stand off says which point it names.
    const Vec nearest{std::clamp(spot.at.x, box.left, box.right), std::clamp(spot.at.y, box.top, box.bottom)};
    const double distance = Length(nearest - spot.at);
    if (distance > 30) {
      const Vec u = (nearest - spot.at) * (1 / distance);
      layout.line(spot.at + u * (kMarkerRadius + 1), nearest - u * 2, {Role::kConstruction, 0.8});
    }
  }
  for (const ArcToLabel& arc : arcs) {
    LabelArc(layout, c, arc.radius, DirectionOf(c, x), arc.turn, {arc.name, room.arcLabelSize, true, arc.role},
             texts);
  }
  for (const auto& [label, middle] : legNames) {
    const double width = TextWidth(label.text, label.size, false), height = (kFontAscent + kFontDescent) * label.size;
    layout.centred(label, AroundPoint(middle, 90, width, height, {4, 10, 18, 28}), middle, texts);
  }
}

double LegendParagraph(Layout& layout, double top, const std::string& text, bool bold, Role role) {
  for (const std::string& line : Wrap(text, kLegendBox.width(), kLegendSize, bold)) {
    layout.fixed({line, kLegendSize, bold, role}, {kLegendBox.left, top + kFontAscent * kLegendSize}, Anchor::kStart);
    top += 1.15 * kLegendSize;
  }
  return top + 6;
}

// The legend: the report's numbers, or at a step of the construction the
// texts of the steps shown, the newest in bold; then the student's wrong
// answers and the notes. Returns where the legend ends, for its view.
double LayOutLegend(Layout& layout, const MohrModel& m, DiagramParts parts, const StepView& steps,
                    const std::vector<LegendLine>& explorer, const std::vector<LegendLine>& ghosts,
                    Language language) {
  double top = kLegendBox.top;
  if (parts.labels && steps.whole()) {
    {
      const Layout::Moving moving(layout, !explorer.empty());
      for (const LegendLine& each : explorer) top = LegendParagraph(layout, top, each.text, true, Role::kPlane);
    }
    for (const LegendLine& each : m.legend) {
      // The explorer writes N's values at its own angle.
      if (!explorer.empty() && each.text.starts_with("N (")) continue;
      top = LegendParagraph(layout, top, each.text, false, each.role);
    }
    top += 8;
  } else if (parts.labels) {
    for (const StepText& step : StepTexts(m.figures, steps.step(), language)) {
      const bool newest = step.step == steps.step();
      for (const std::string& line : step.lines) {
        top = LegendParagraph(layout, top, line, newest, step.reached ? Role::kInk : Role::kNote) - 4;
      }
      top += 4;
    }
    top += 8;
  }
  for (const LegendLine& each : ghosts) top = LegendParagraph(layout, top, each.text, false, Role::kGhost);
  for (const std::string& note : m.notes) top = LegendParagraph(layout, top, note, true, Role::kNote);
  return top;
}

// The element turned by its angle, arrows on its faces as their signs say:
// a tension points out of the face, a compression into it.
void LayOutElement(Layout& layout, const Element& e, const Box& box, DiagramParts parts, bool newest,
                   Language language) {
  const double middle = (box.left + box.right) / 2;
  layout.fixed({e.title, 15, true}, {middle, box.top + kFontAscent * 15}, Anchor::kMiddle);
  if (!e.angleName.empty()) {
    layout.fixed({e.angleName + " = " + e.angleText + "°", 14}, {middle, box.bottom - 20 + kFontAscent * 14},
                 Anchor::kMiddle);
  }
  const Vec centre{middle, (box.top + box.bottom) / 2 + 18};
  constexpr double half = 36, longest = 34, gap = 4;
  const bool any = e.normal || e.crossNormal || e.shear;
  const double turn = e.angleDegrees * RadiansPerDegree();
  // (x, y) of the element's own axes, y upwards, on the page.
  auto at = [&](double ex, double ey) {
    return centre + Vec{ex * std::cos(turn) - ey * std::sin(turn), -(ex * std::sin(turn) + ey * std::cos(turn))};
  };
  const std::vector<Vec> corners{at(-half, -half), at(half, -half), at(half, half), at(-half, half)};
  const double lowest = std::max_element(corners.begin(), corners.end(), [](Vec a, Vec b) { return a.y < b.y; })->y;
  if (newest) HighlightOutline(layout, corners);
  layout.polygon(corners, {Role::kInk, 1.6, !any}, Role::kElementFill);

  struct Named {
    Vec tip, outward;
    Label label;
  };
  std::vector<Named> names;
  // A normal stress on the faces whose outward normals are ±(ux, uy).
  auto normal = [&](const std::optional<StressArrow>& a, double ux, double uy) {
    if (!a || a->sign == 0) return;
    const double length = longest * a->length;
    const Pen pen{a->role, 2};
    // Starting beyond the shear arrows, so the two never cross.
    const double start = half + gap + (e.shear ? 12 : 0);
    for (int side : {1, -1}) {
      const Vec face = at(side * ux * start, side * uy * start);
      const Vec out = at(side * ux * (start + length), side * uy * (start + length));
      if (a->sign > 0) layout.arrow(face, out, pen); else layout.arrow(out, face, pen);
    }
    const Vec tip = at(ux * (start + length), uy * (start + length));
    names.push_back({tip, tip - at(ux * start, uy * start), {a->name, kArrowLabelSize, true, a->role}});
  };
  normal(e.normal, 1, 0);
  normal(e.crossNormal, 0, 1);
  if (e.shear && e.shear->sign != 0) {
    // Positive along the face's normal turned clockwise, as Tn is counted;
    // the neighbouring faces carry the matching shear of equilibrium.
    const double s = e.shear->sign, length = longest * e.shear->length;
    const Pen pen{e.shear->role, 2};
    const double off = half + gap + 6;
    layout.arrow(at(off, s * length / 2), at(off, -s * length / 2), pen);
    layout.arrow(at(-off, -s * length / 2), at(-off, s * length / 2), pen);
    if (e.complementaryShear) {
      layout.arrow(at(s * length / 2, off), at(-s * length / 2, off), pen);
      layout.arrow(at(-s * length / 2, -off), at(s * length / 2, -off), pen);
    }
    const Vec tip = at(off + 8, -s * length / 2);
    names.push_back({tip, tip - centre, {e.shear->name, kArrowLabelSize, true, e.shear->role}});
  }
  if (parts.labels) {
    // Between the title and the angle, beyond the arrow's tip where it is free.
    const Box bounds{box.left, box.top + 20, box.right, box.bottom - 20};
    for (const Named& n : names) {
      const double width = TextWidth(n.label.text, n.label.size, true);
      const double height = (kFontAscent + kFontDescent) * n.label.size;
      layout.centred(n.label, AroundPoint(n.tip, DirectionOf({0, 0}, n.outward), width, height, {6, 12, 20, 30, 42}),
                     n.tip, bounds);
    }
  }
  if (!any) {
    // Under the dashed square, which it is wider than, clear of the angle below.
    layout.fixed({Text(TextId::kDiagramNotComputed, language), 13, false, Role::kNote},
                 {middle, lowest + 4 + kFontAscent * 13}, Anchor::kMiddle);
  }
}

// A ghost's hollow ring, about its dot.
constexpr double kGhostRingRadius = kMarkerRadius + 3;

// The spots of the student's wrong answers, kept clear of the circle's labels
// before those are placed: a wrong answer close to the right one would
// otherwise stand under the right one's name.
void KeepGhostsClear(Layout& layout, const MohrModel& m, const std::vector<GhostMark>& ghosts, const PlaneSpace& room) {
  const Plane plane(m, room.circle);
  for (const GhostMark& ghost : ghosts) layout.keepClear(plane.map(ghost.at), kGhostRingRadius + kMarkerGap);
}

// The student's wrong answers: hollow marks named with a prime, over the
// circle's points, their verdicts in the legend.
void LayOutGhosts(Layout& layout, const MohrModel& m, const std::vector<GhostMark>& ghosts, DiagramParts parts,
                  const PlaneSpace& room) {
  const Plane plane(m, room.circle);
  for (const GhostMark& ghost : ghosts) {
    const Vec at = plane.map(ghost.at);
    layout.circle(at, kGhostRingRadius, {Role::kGhost, 2});
    layout.marker(at, Role::kGhost);
  }
  if (!parts.labels) return;
  for (const GhostMark& ghost : ghosts) {
    const Vec at = plane.map(ghost.at);
    const Label label{ghost.name, kPointLabelSize, true, Role::kGhost};
    const double width = TextWidth(label.text, label.size, true), height = (kFontAscent + kFontDescent) * label.size;
    layout.centred(label, AroundPoint(at, 60, width, height, {10, 16, 24, 34, 46, 60, 80, 105}), at, room.texts);
  }
}

// The sign convention at the foot: across the design on one line, or in
// the narrow form wrapped in the column from `columnTop`. Returns its box.
Box LayOutFoot(Layout& layout, const std::string& convention, bool narrow, double columnTop) {
  if (!narrow) {
    layout.fixed({convention, kFootSize},
                 {kFootBox.left, BaselineCentredOn((kFootBox.top + kFootBox.bottom) / 2, kFootSize)}, Anchor::kStart);
    return kFootBox;
  }
  double top = columnTop;
  for (const std::string& line : Wrap(convention, kColumnRight - kColumnLeft, kFootSize, false)) {
    layout.fixed({line, kFootSize}, {kColumnLeft, top + kFontAscent * kFootSize}, Anchor::kStart);
    top += 1.15 * kFootSize;
  }
  return {kColumnLeft, columnTop, kColumnRight, top};
}

// The parts of the design a narrow screen shows one by one: the title with
// the circle, the legend as long as it runs, each element, the curves, the foot.
void NameViews(DisplayList& list, const Box& planeTexts, DiagramParts parts, double legendBottom,
               const CurvesPlace* curves, const Box& foot) {
  constexpr double margin = 6;
  const bool explorer = curves != nullptr;
  list.views.push_back({"circle", {0, 0, planeTexts.right + 2, planeTexts.bottom + 2}});
  if (legendBottom > kLegendBox.top) {
    list.views.push_back({"legend", {kLegendBox.left - margin, kLegendBox.top - margin, kDesignWidth,
                                     std::min(legendBottom + margin, kElementTop)}});
  }
  if (parts.elements && explorer) {
    list.views.push_back({"element1", kExplorerElementBox.grown(margin)});
  } else if (parts.elements) {
    for (int i = 0; i < 3; ++i) {
      const double left = 20 + i * kElementPitch;
      list.views.push_back({"element" + std::to_string(i + 1),
                            {left - margin, kElementTop - 2, left + kElementWidth + margin,
                             kElementTop + kElementHeight + margin}});
    }
  }
  if (explorer) list.views.push_back({"curves", curves->box.grown(margin)});
  list.views.push_back({"foot", foot.grown(margin)});
}

// The same picture's model with its titles and notes in another language.
MohrModel InLanguage(const MohrModel& model, Language language) {
  const SpaceFigures* space = model.space ? &model.space->figures : nullptr;
  if (model.x) return BuildMohrModel(model.figures, space, language);
  return BuildSpaceModel(space ? *space : SpaceFigures{}, language);
}

}  // namespace

DisplayList LayOutMohrDiagram(const MohrModel& model, const DiagramView& view) {
  if (model.language != view.language) return LayOutMohrDiagram(InLanguage(model, view.language), view);
  std::optional<AngleSweep> sweep;
  if (view.theta && model.x) sweep = SweepAt(model, *view.theta);
  return LayOutMohrDiagram(model, view, sweep ? &*sweep : nullptr);
}

DisplayList LayOutMohrDiagram(const MohrModel& model, const DiagramView& view,
                              const AngleSweep* sweepAtTheta) {
  // A model (or a sweep) built in another language than the view's is said
  // again in the view's, so that every text of the picture is in one language.
  if (model.language != view.language || (sweepAtTheta && sweepAtTheta->model.language != view.language)) {
    return LayOutMohrDiagram(model, view);
  }
  // A general state in space has no exercise: no construction, no elements,
  // no explorer, only its three circles.
  const bool exercise = model.x.has_value();
  DiagramParts parts = view.parts;
  parts.elements = parts.elements && exercise;
  // The explorer draws the picture at θ; it is the whole picture, at no step.
  const AngleSweep* sweep = view.theta && exercise ? sweepAtTheta : nullptr;
  const StepView steps(view.theta || !exercise ? kAllSteps : view.step);
  const MohrModel& drawn = sweep ? sweep->model : model;

  DisplayList list;
  const std::string title = model.space && steps.whole() ? CirclesTitle(view.language) : MohrTitle(view.language);
  list.title = title;
  Layout layout(list);
  layout.fixed({title, 22, true}, {kTitleBox.left, BaselineCentredOn((kTitleBox.top + kTitleBox.bottom) / 2, 22)},
               Anchor::kStart);
  // The narrow form's column: the curves below the element at θ, then the foot.
  const CurvesPlace& curves = ExplorerPlacesOf(view).curves;
  const PlaneSpace room = PlaneSpaceOf(model, view.narrow);
  const double columnTop = sweep ? curves.box.bottom + kColumnGap : kFootBox.top;
  const Box foot = LayOutFoot(layout, exercise ? SignConvention(view.language) : SpaceConvention(view.language), view.narrow, columnTop);
  if (view.narrow) list.height = std::max(kDesignHeight, foot.bottom + kColumnGap);

  std::vector<LegendLine> explorer;
  if (sweep) {
    explorer.push_back({"θ = " + sweep->thetaText + "°: " + Text(TextId::kDiagramExplorerAtTheta, view.language)});
  } else if (view.theta && exercise) {
    explorer.push_back({"θ „" + *view.theta + "“ " + Text(TextId::kNotANumber, view.language)});
  }
  const std::vector<GhostMark> ghosts = exercise ? GhostMarks(model, view.ghosts, view.language) : std::vector<GhostMark>{};
  std::vector<LegendLine> ghostLines;
  for (const GhostMark& ghost : ghosts) ghostLines.push_back({ghost.legend});
  const double legendBottom = LayOutLegend(layout, model, parts, steps, explorer, ghostLines, view.language);

  if (parts.elements) {
    const Element* elements[] = {&drawn.given, &drawn.turned, &drawn.principal};
    const Part roles[] = {Part::kGivenElement, Part::kTurnedElement, Part::kPrincipalElement};
    for (int i = 0; i < 3; ++i) {
      // The explorer's curves take the places of the given and the principal element.
      if (sweep && i != 1) continue;
      if (!steps.shows(roles[i])) continue;
      const double left = 20 + i * kElementPitch;
      const Box box = sweep ? kExplorerElementBox : Box{left, kElementTop, left + kElementWidth, kElementTop + kElementHeight};
      const Layout::Moving moving(layout, sweep != nullptr);
      LayOutElement(layout, *elements[i], box, parts, steps.newest(roles[i]), view.language);
    }
  }
  if (sweep) LayOutCurves(layout, *sweep, curves);
  KeepGhostsClear(layout, model, ghosts, room);
  LayOutCircle(layout, drawn, parts, steps, sweep ? "2θ" : "2α", room, sweep != nullptr);
  {
    // Their labels give way to N's.
    const Layout::Moving moving(layout, sweep != nullptr);
    LayOutGhosts(layout, model, ghosts, parts, room);
  }
  layout.finish();
  NameViews(list, room.texts, parts, legendBottom, sweep ? &curves : nullptr, foot);
  return list;
}

std::optional<std::string> ValuesAngleOf(const MohrModel& model, const DiagramView& view) {
  if (view.theta) return view.theta;
  if (view.step != kAllSteps) return std::nullopt;
  return model.figures.inputs.alphaText;
}

const ExplorerPlaces& ExplorerPlacesOf(const DiagramView& view) { return view.narrow ? kNarrowPlaces : kDesignPlaces; }

}  // namespace veltara::diagram
