// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/principal_circles.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "core/texts.h"
#include "diagram/label_placer.h"
#include "diagram/mohr_model.h"
#include "diagram/plane.h"

namespace veltara::diagram {
namespace {

// Turns the principal stresses and shears of a state in space into drawable circles, and their
// printed digits into labels, legend lines and notes. SpaceExtent gives the magnitude the axes'
// power of ten has to hold; PlaceSpaceCircles then scales the figures by that exponent, and
// LayOutSpaceCircles strokes the result through a Plane. One table, kSpans, ties each pair of
// stresses to its shear and colour, so circles and legend lines agree in role and order. Geometry
// is computed in doubles, while the texts reuse the printed strings.
bool IsFinite(const Real& value) { return !IsNaN(value) && !IsInfinite(value); }

// One circle: the stresses it passes through and the shear that is its radius.
struct Span {
  SpaceQuantity larger, smaller, radius;
  Role role;
};

// The largest last, so that it is painted over the two it holds.
constexpr std::array<Span, 3> kSpans{{
    {SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::T12, Role::kCircle12},
    {SpaceQuantity::S2, SpaceQuantity::S3, SpaceQuantity::T23, Role::kCircle23},
    {SpaceQuantity::S1, SpaceQuantity::S3, SpaceQuantity::T13, Role::kCircle13},
}};

// Empty for a value that is missing or not finite, so callers skip what depends on it instead of
// drawing at a false place.
std::optional<double> ScaledValue(const SpaceFigures& figures, SpaceQuantity q, int exponent) {
  const std::optional<Real>& value = figures.value(q);
  if (!value || !IsFinite(*value)) return std::nullopt;
  return Scaled(*value, exponent);
}

// Comparing the ends is enough: S2 lies between S1 and S3. The test is on the unscaled values, so
// stresses that merely look equal on the page do not count.
bool AllOne(const SpaceFigures& f) {
  const auto& s1 = f.value(SpaceQuantity::S1);
  const auto& s3 = f.value(SpaceQuantity::S3);
  return s1 && s3 && *s1 == *s3;
}

}  // namespace

bool PrintedAlike(const PrintedCoordinates& a, const PrintedCoordinates& b) {
  bool shared = false;
  for (const auto& [one, other] : {std::pair(&a.sigma, &b.sigma), std::pair(&a.tau, &b.tau)}) {
    if (!*one || !*other) continue;
    if (**one != **other) return false;
    shared = true;
  }
  return shared;
}

PrintedCoordinates PrintedStress(const SpaceFigures& figures, SpaceQuantity q) {
  if (!figures.has(q)) return {};
  return {figures[q], kOnAxis};
}

// Without a printed T13 both coordinates are empty, and PrintedAlike then answers false whatever
// the other point prints.
PrintedCoordinates PrintedAbsoluteMax(const SpaceFigures& figures) {
  return {std::nullopt, figures[SpaceQuantity::T13]};
}

// T12 and T23 are left out because neither can exceed T13, which spans the whole range from S3 to
// S1.
Real SpaceExtent(const SpaceFigures& figures) {
  Real largest = 0;
  for (SpaceQuantity q : {SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::S3, SpaceQuantity::T13}) {
    const std::optional<Real>& value = figures.value(q);
    if (value && IsFinite(*value)) largest = std::max(largest, RawAbs(*value));
  }
  return largest;
}

SpaceCircles PlaceSpaceCircles(const SpaceFigures& figures, int exponent) {
  SpaceCircles space;
  space.figures = figures;
  space.s1 = ScaledValue(figures, SpaceQuantity::S1, exponent);
  space.s2 = ScaledValue(figures, SpaceQuantity::S2, exponent);
  space.s3 = ScaledValue(figures, SpaceQuantity::S3, exponent);
  const auto at = [&](SpaceQuantity q) {
    return q == SpaceQuantity::S1 ? space.s1 : q == SpaceQuantity::S2 ? space.s2 : space.s3;
  };
  for (const Span& span : kSpans) {
    const std::optional<double> larger = at(span.larger), smaller = at(span.smaller);
    if (!larger || !smaller) continue;
    // The printed shear is the radius; a fault after the stresses leaves
    // their half difference, which draws the same circle.
    const double radius = ScaledValue(figures, span.radius, exponent).value_or((*larger - *smaller) / 2);
    // For 104.72 and 15.27 the centre is about 60 and the radius about 44.72. The clamp keeps a
    // negative shear from becoming a negative radius.
    space.circles.push_back({(*larger + *smaller) / 2, std::max(radius, 0.0), span.role});
  }
  if (space.s1 && space.s3 && figures.has(SpaceQuantity::T13)) {
    space.absoluteMaxSigma = (*space.s1 + *space.s3) / 2;
    // The last circle is the one through S1 and S3: kSpans lists it last, and with both stresses
    // present it was certainly added. Reordering kSpans would put the mark on another circle.
    space.absoluteMaxTau = space.circles.back().radius;
    space.absoluteMaxLabel = "T13 = " + *figures[SpaceQuantity::T13];
  }
  return space;
}

std::vector<LegendLine> SpaceLegend(const SpaceFigures& figures, Language language) {
  std::vector<LegendLine> lines;
  for (SpaceQuantity q : {SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::S3}) {
    if (figures.has(q)) lines.push_back({std::string(SpaceQuantityName(q)) + " = " + *figures[q]});
  }
  for (const Span& span : kSpans) {
    if (!figures.has(span.radius)) continue;
    std::string text = "R: " + std::string(SpaceQuantityName(span.radius)) + " = " + *figures[span.radius];
    if (span.radius == SpaceQuantity::T13) text += ", " + Text(TextId::kDiagramAbsoluteMaximumShear, language);
    lines.push_back({text, span.role});
  }
  return lines;
}

std::vector<std::string> SpaceNotes(const SpaceFigures& figures, Language language) {
  std::vector<std::string> notes;
  // A missing S1 is reported first; the coincidence note needs both S1 and S3, so at most one note
  // results.
  if (!figures.has(SpaceQuantity::S1)) {
    notes.push_back(Text(TextId::kDiagramSpaceStopped, language) + ".");
  } else if (AllOne(figures)) {
    notes.push_back("S1 = S2 = S3: " + Text(TextId::kDiagramCirclesAreAPoint, language) + ".");
  }
  return notes;
}

void LayOutSpaceCircles(Layout& layout, const SpaceCircles& space, const Plane& plane, bool besidePlaneCircle) {
  const Pen base{Role::kInk, besidePlaneCircle ? 1.6 : 2.2, besidePlaneCircle};
  for (const PrincipalCircle& circle : space.circles) {
    const double radius = plane.length(circle.radius);
    // The limit is in page units, after scaling; written as a negation, it also skips a NaN
    // radius.
    if (!(radius > 0.5)) continue;
    Pen pen = base;
    pen.role = circle.role;
    layout.circle(plane.map({circle.centre, 0}), radius, pen);
  }
}

}  // namespace veltara::diagram
