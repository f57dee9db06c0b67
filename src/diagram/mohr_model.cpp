// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/mohr_model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/exact_decimal.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"
#include "core/texts.h"
#include "diagram/notation.h"

namespace veltara::diagram {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

int SignOf(const Real& value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

bool IsFinite(const Real& value) { return !IsNaN(value) && !IsInfinite(value); }

// Exponents of ten up to a thousand read well as plain numbers; beyond that
// the axes carry the power of ten and the ticks stay short. The decimal
// exponent is that of the value as the report prints it (15 digits: 1e300,
// whose extended value lies just below 10^300, reads 1E300), taken from its
// exact digits, the same in either arithmetic.
int ExponentFor(const Real& largest) {
  if (!(largest > 0) || !IsFinite(largest)) return 0;
  const int exponent = static_cast<int>(RoundedDecimal(largest, 15).exponent) - 1;
  return exponent >= -3 && exponent <= 3 ? 0 : exponent;
}

// The angle in degrees reduced to (−360, 360), as fmod would give it, exactly
// from the value's bits (α may be 1e21 or more), then as a double.
double DegreesWithinTurn(const Real& degrees) {
  if (!IsFinite(degrees)) return 0;
  const ExtendedBits bits = BitsOf(degrees);
  const int sign = (bits.signAndExponent & kSignBit) ? -1 : 1;
  const int biased = std::max(bits.signAndExponent & kExponentMask, 1);
  const int shift = biased - kExponentBias - 63;  // |degrees| = significand · 2^shift
  constexpr std::uint64_t kTurn = 360;
  if (shift >= 0) {
    std::uint64_t rest = bits.significand % kTurn;
    for (int i = 0; i < shift; ++i) rest = rest * 2 % kTurn;
    return sign * static_cast<double>(rest);
  }
  if (shift <= -64) return ToDouble(degrees);  // below 1: nothing to take away
  const std::uint64_t whole = bits.significand >> -shift;
  const Real fraction = RawAbs(degrees) - static_cast<Real>(whole);  // exact
  return sign * (static_cast<double>(whole % kTurn) + ToDouble(fraction));
}

double AngleOf(Point from, Point to) {
  return std::atan2(to.tau - from.tau, to.sigma - from.sigma) * kDegreesPerRadian;
}

// About eight over the longer side.
std::vector<Tick> TicksOver(double low, double high, double span) { return RoundTicks(low, high, span, 8); }

std::string Text(const std::optional<std::string>& printed) { return printed.value_or("?"); }

// Arrows of one element, their lengths against the largest of them.
void SizeArrows(std::initializer_list<std::pair<std::optional<StressArrow>*, Real>> arrows) {
  Real largest = 0;
  for (const auto& [arrow, value] : arrows) {
    if (*arrow) largest = std::max(largest, RawAbs(value));
  }
  for (const auto& [arrow, value] : arrows) {
    if (!*arrow) continue;
    // Short arrows stay visible; a zero stress has no arrow to draw.
    const double share = largest > 0 ? ToDouble(RawAbs(value) / largest) : 0;
    (*arrow)->length = (*arrow)->sign == 0 ? 0 : 0.35 + 0.65 * share;
  }
}

}  // namespace

double Scaled(const Real& value, int exponent) {
  if (value == 0 || !IsFinite(value)) return 0;
  // In extended range: the value need not fit a double before it is scaled.
  // The exponent is the largest value's, so no scaling overflows, and a value
  // far below it becomes 0; no fault flag is left behind either way.
  const double scaled = ToDouble(ScaleByPowerOfTen(value, -static_cast<std::int64_t>(exponent)));
  return std::isfinite(scaled) ? scaled : 0;
}

namespace {

// X and Y from the inputs, the rest where the report computed them; the
// circle from Bsr and T(max/min), or from B1 and B2 when a fault came first.
// `beside` is the largest magnitude of what else the picture shows (the
// state in space's circles), so that one power of ten holds both.
void PlacePoints(MohrModel& model, const StressFigures& figures, const Real& beside) {
  const StressInputs& in = figures.inputs;
  auto value = [&](Quantity q) { return figures.value(q); };
  Real largest = std::max({RawAbs(in.sigmaX), RawAbs(in.sigmaY), RawAbs(in.tauXY), beside});
  for (Quantity q : {Quantity::Bn, Quantity::Tn, Quantity::B1, Quantity::B2, Quantity::TauExtreme, Quantity::Bsr}) {
    if (value(q) && IsFinite(*value(q))) largest = std::max(largest, RawAbs(*value(q)));
  }
  const int e = ExponentFor(largest);
  model.exponent = e;
  auto at = [e](const Real& sigma, const Real& tau) { return Point{Scaled(sigma, e), Scaled(tau, e)}; };

  model.x = at(in.sigmaX, -in.tauXY);
  model.y = at(in.sigmaY, in.tauXY);
  if (value(Quantity::Bn) && value(Quantity::Tn)) model.n = at(*value(Quantity::Bn), *value(Quantity::Tn));
  if (value(Quantity::B1)) model.b1 = at(*value(Quantity::B1), 0);
  if (value(Quantity::B2)) model.b2 = at(*value(Quantity::B2), 0);
  if (value(Quantity::Bsr) && value(Quantity::TauExtreme)) {
    model.centre = at(*value(Quantity::Bsr), 0);
    model.radius = Scaled(*value(Quantity::TauExtreme), e);
  } else if (model.b1 && model.b2) {
    // A fault ended the report before it printed Bsr and T(max/min); the
    // principal stresses it did print fix the same circle.
    model.centre = Point{(model.b1->sigma + model.b2->sigma) / 2, 0};
    model.radius = (model.b1->sigma - model.b2->sigma) / 2;
  }
  if (model.centre) {
    model.shearMax = Point{model.centre->sigma, model.radius};
    model.shearMin = Point{model.centre->sigma, -model.radius};
  }
}

// The arcs 2α and 2·alfa1, only where the circle has a size and the angle
// shows on it; a note where it cannot.
void AddArcs(MohrModel& model, const StressFigures& figures, Language language) {
  const StressInputs& in = figures.inputs;
  const bool round = model.centre && model.radius > 0;
  if (round && model.n && in.alpha != 0) {
    const double off = std::hypot(model.n->sigma - model.centre->sigma, model.n->tau);
    if (off > 1e-9 * model.radius) {
      double turn = AngleOf(*model.centre, *model.n) - AngleOf(*model.centre, *model.x);
      // The way round that α's sign says: N runs counterclockwise for α > 0.
      if (in.alpha > 0) {
        while (turn <= 0) turn += 360;
      } else {
        while (turn >= 0) turn -= 360;
      }
      if (std::fabs(std::fmod(turn, 360.0)) > 1e-9) model.arcToN = turn;
    } else {
      model.notes.push_back(Text(TextId::kDiagramNAtCentre, language) + ".");
    }
  }
  if (round && figures.value(Quantity::Alfa1)) {
    double turn = -AngleOf(*model.centre, *model.x);
    if (turn <= -180) turn += 360;
    if (turn > 180) turn -= 360;
    model.arcToB1 = turn;
  }
  if (model.centre && model.radius == 0) {
    model.notes.push_back("R = 0: " + Text(TextId::kDiagramEveryPlanePrincipal, language) + ".");
  }
}

// The view: the origin, every point and the whole circle, with a margin; and
// the ticks over it.
void FrameView(MohrModel& model) {
  std::vector<Point> shown{{0, 0}};
  for (const auto& p : {model.x, model.y, model.n, model.b1, model.b2, model.shearMax, model.shearMin}) {
    if (p) shown.push_back(*p);
  }
  if (model.centre) {
    shown.push_back({model.centre->sigma - model.radius, 0});
    shown.push_back({model.centre->sigma + model.radius, 0});
  }
  if (model.space) {
    // Each circle whole, above and below the axis.
    for (const PrincipalCircle& circle : model.space->circles) {
      shown.push_back({circle.centre - circle.radius, -circle.radius});
      shown.push_back({circle.centre + circle.radius, circle.radius});
    }
  }
  double sMin = 0, sMax = 0, tMin = 0, tMax = 0;
  for (const Point& p : shown) {
    sMin = std::min(sMin, p.sigma);
    sMax = std::max(sMax, p.sigma);
    tMin = std::min(tMin, p.tau);
    tMax = std::max(tMax, p.tau);
  }
  double span = std::max(sMax - sMin, tMax - tMin);
  if (!(span > 0)) span = 2;  // every value is zero: a unit view about the origin
  const double margin = span * 0.12;
  model.sigmaMin = sMin - margin;
  model.sigmaMax = sMax + margin;
  model.tauMin = tMin - margin;
  model.tauMax = tMax + margin;
  model.sigmaTicks = TicksOver(model.sigmaMin, model.sigmaMax, span);
  model.tauTicks = TicksOver(model.tauMin, model.tauMax, span);
}

// The three element drawings: as given, turned by α, and the principal planes.
void BuildElements(MohrModel& model, const StressFigures& figures, Language language) {
  const StressInputs& in = figures.inputs;
  auto value = [&](Quantity q) { return figures.value(q); };
  model.given = {Text(TextId::kDiagramElementGiven, language), 0, "", "0", {}, {}, {}, true};
  model.given.normal = StressArrow{"σx", SignOf(in.sigmaX), 0, Role::kInk};
  model.given.crossNormal = StressArrow{"σy", SignOf(in.sigmaY), 0, Role::kInk};
  // On the x face a positive τxy points up, which is a negative Tn.
  model.given.shear = StressArrow{"τxy", -SignOf(in.tauXY), 0, Role::kInk};
  SizeArrows({{&model.given.normal, in.sigmaX}, {&model.given.crossNormal, in.sigmaY}, {&model.given.shear, in.tauXY}});

  model.turned = {Text(TextId::kDiagramElementTurned, language), DegreesWithinTurn(in.alpha), "α",
                  in.alphaText, {}, {}, {}, false};
  if (value(Quantity::Bn)) model.turned.normal = StressArrow{"Bn", SignOf(*value(Quantity::Bn)), 0, Role::kPlane};
  if (value(Quantity::Tn)) model.turned.shear = StressArrow{"Tn", SignOf(*value(Quantity::Tn)), 0, Role::kPlane};
  SizeArrows({{&model.turned.normal, value(Quantity::Bn).value_or(0)},
              {&model.turned.shear, value(Quantity::Tn).value_or(0)}});

  model.principal = {Text(TextId::kDiagramElementPrincipal, language), 0, "alfa1", Text(figures[Quantity::Alfa1]), {}, {}, {},
                     true};
  if (value(Quantity::Alfa1)) {
    model.principal.angleDegrees = ToDouble(*value(Quantity::Alfa1));
    if (value(Quantity::B1)) {
      model.principal.normal = StressArrow{"B1", SignOf(*value(Quantity::B1)), 0, Role::kPrincipal};
    }
    if (value(Quantity::B2)) {
      model.principal.crossNormal = StressArrow{"B2", SignOf(*value(Quantity::B2)), 0, Role::kPrincipal};
    }
    SizeArrows({{&model.principal.normal, value(Quantity::B1).value_or(0)},
                {&model.principal.crossNormal, value(Quantity::B2).value_or(0)}});
  }
}

// The legend, every number as the report prints it, and the note naming what
// a fault left uncomputed.
void WriteLegend(MohrModel& model, const StressFigures& figures, Language language) {
  const StressInputs& in = figures.inputs;
  const std::string& alphaText = in.alphaText;
  const std::string sx = NumberToText(in.sigmaX), sy = NumberToText(in.sigmaY);
  model.legend.push_back({"X (σx; −τxy) = (" + sx + "; " + NumberToText(-in.tauXY) + ")"});
  model.legend.push_back({"Y (σy; τxy) = (" + sy + "; " + NumberToText(in.tauXY) + ")"});
  if (model.n) {
    model.legend.push_back({"N (Bn(" + alphaText + "); Tn(" + alphaText + ")) = (" + Text(figures[Quantity::Bn]) +
                            "; " + Text(figures[Quantity::Tn]) + ")"});
  }
  struct Named {
    Quantity quantity;
    const char* point;  // where the picture shows it
    const char* name;
    const char* unit;
  };
  const Named named[] = {
      {Quantity::B1, "", "B1", ""},          {Quantity::B2, "", "B2", ""},
      {Quantity::Alfa1, "", "alfa1", "°"},   {Quantity::Alfa2, "", "alfa2", "°"},
      {Quantity::TauExtreme, "R: ", "T(max/min)", ""}, {Quantity::Bsr, "C: ", "Bsr", ""},
  };
  std::string missing;
  for (const Named& q : named) {
    if (figures.has(q.quantity)) {
      model.legend.push_back({std::string(q.point) + q.name + " = " + *figures[q.quantity] + q.unit});
    } else {
      missing += (missing.empty() ? "" : ", ") + std::string(q.name);
    }
  }
  if (!figures.has(Quantity::Bn)) missing = "Bn, Tn" + (missing.empty() ? "" : ", " + missing);
  if (!figures.complete) {
    model.notes.push_back(Text(TextId::kDiagramReportStoppedNotComputed, language) + ": " + missing + ".");
  }
}

// The state in space's numbers after the report's, and its notes.
void AddSpaceLegend(MohrModel& model, const SpaceFigures& space, Language language) {
  for (LegendLine& line : SpaceLegend(space, language)) model.legend.push_back(std::move(line));
  for (std::string& note : SpaceNotes(space, language)) model.notes.push_back(std::move(note));
}

}  // namespace

std::vector<Tick> RoundTicks(double low, double high, double span, int count, bool withZero) {
  std::vector<Tick> ticks;
  const double rough = span / count;
  if (!(rough > 0)) return ticks;
  const int power = static_cast<int>(std::floor(std::log10(rough)));
  const double unit = std::pow(10.0, power);
  int mantissa = 10;
  for (int candidate : {1, 2, 5}) {
    if (candidate * unit >= rough) {
      mantissa = candidate;
      break;
    }
  }
  const double step = mantissa * unit;
  for (long long i = static_cast<long long>(std::ceil(low / step)); i * step <= high; ++i) {
    if (i == 0 && !withZero) continue;
    // From whole numbers, so the text carries no binary noise: 3 × 0.1 reads 0.3.
    const Real value = ScaleByPowerOfTen(static_cast<Real>(i * mantissa), power);
    ticks.push_back({static_cast<double>(i) * step, NumberToText(value)});
  }
  return ticks;
}

namespace {

// The quantities' names of the legend, the notes and the elements in the
// model's language's notation (notation.h); the default's stay as they are.
void NameInNotation(MohrModel& model) {
  const Language language = model.language;
  if (language == Language::kBulgarian) return;
  for (LegendLine& line : model.legend) line.text = InNotation(std::move(line.text), language);
  for (std::string& note : model.notes) note = InNotation(std::move(note), language);
  for (Element* element : {&model.given, &model.turned, &model.principal}) {
    element->angleName = InNotation(std::move(element->angleName), language);
    for (std::optional<StressArrow>* arrow : {&element->normal, &element->crossNormal, &element->shear}) {
      if (*arrow) (*arrow)->name = InNotation(std::move((*arrow)->name), language);
    }
  }
}

}  // namespace

MohrModel BuildMohrModel(const StressFigures& figures, const SpaceFigures* space, Language language) {
  MohrModel model;
  model.language = language;
  model.figures = figures;
  PlacePoints(model, figures, space ? SpaceExtent(*space) : Real(0));
  if (space) model.space = PlaceSpaceCircles(*space, model.exponent);
  AddArcs(model, figures, language);
  FrameView(model);
  BuildElements(model, figures, language);
  WriteLegend(model, figures, language);
  if (space) AddSpaceLegend(model, *space, language);
  NameInNotation(model);
  return model;
}

MohrModel BuildSpaceModel(const SpaceFigures& space, Language language) {
  MohrModel model;
  model.language = language;
  model.exponent = ExponentFor(SpaceExtent(space));
  model.space = PlaceSpaceCircles(space, model.exponent);
  FrameView(model);
  AddSpaceLegend(model, space, language);
  return model;
}

MohrModel BuildDiagramModel(const StressFigures* figures, const SpaceFigures* space, Language language) {
  if (figures) return BuildMohrModel(*figures, space, language);
  return BuildSpaceModel(space ? *space : SpaceFigures{}, language);
}

std::string MohrTitle(Language language) { return Text(TextId::kWindowDiagram, language); }

std::string SignConvention(Language language) {
  std::string convention = "σ > 0 " + Text(TextId::kDiagramTension, language) +
                           ";  X(σx; −τxy), Y(σy; τxy), N(Bn; Tn);  2α " +
                           Text(TextId::kDiagramCounterclockwise, language);
  if (language == Language::kBulgarian) return convention;
  // The reader of an English textbook counts the shear on the turned plane
  // the other way: said here, not assumed.
  return InNotation(std::move(convention), language) + ";  " + Text(TextId::kDiagramShearAgainstTextbooks, language);
}

std::string CirclesTitle(Language language) { return Text(TextId::kDiagramCirclesTitle, language); }

std::string SpaceConvention(Language language) {
  return "σ > 0 " + Text(TextId::kDiagramTension, language) +
         ";  S1 ≥ S2 ≥ S3;  T12 = (S1 − S2)/2,  T23 = (S2 − S3)/2,  T13 = (S1 − S3)/2";
}

}  // namespace veltara::diagram
