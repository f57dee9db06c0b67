// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/construction_steps.h"

#include <initializer_list>
#include <utility>

#include "core/number_text.h"
#include "core/texts.h"
#include "diagram/notation.h"

namespace veltara::diagram {
namespace {


// Writes the legend texts of the construction's steps, says which step adds each part of the
// picture, and lays the highlight under the newest parts. StepTexts calls Step1 to Step7 in order
// through a table of functions and passes every finished line through InNotation. A step that
// needs calculated quantities asks Printed first and gives a "not reached" line with `reached`
// false when one is absent; otherwise it takes their texts through Text. StepAdding is the one
// mapping from part to step, on which StepView in the header rests both what it shows and what it
// calls newest.
constexpr double kHighlightWidth = 9;

// The report's text of a quantity; only asked for once `Printed` said it is there.
std::string Text(const StressFigures& figures, Quantity q) { return *figures[q]; }

// A catalogue row (core/texts.h) in the view's language.
std::string Said(Language language, TextId id) { return veltara::Text(id, language); }

// True only when all the listed quantities are there. It has to come before Text, which
// dereferences the figure without looking.
bool Printed(const StressFigures& figures, std::initializer_list<Quantity> quantities) {
  for (Quantity q : quantities) {
    if (!figures.has(q)) return false;
  }
  return true;
}

// Steps 1 and 2 read nothing but the inputs, so they have no "not reached" form and `reached`
// keeps its default of true.
StepText Step1(const StressFigures& f, Language language) {
  const StressInputs& in = f.inputs;
  return {1,
          {"1. " + Said(language, TextId::kDiagramStepElement) + ": σx = " + NumberToText(in.sigmaX) + ", σy = " + NumberToText(in.sigmaY) +
               ", τxy = " + NumberToText(in.tauXY),
           Said(language, TextId::kDiagramStepElementConvention)}};
}

StepText Step2(const StressFigures& f, Language language) {
  const StressInputs& in = f.inputs;
  // X carries the shear with its sign turned and Y carries it as given: 8, 12.6 and 4 put X at (8;
  // −4) and Y at (12.6; 4), opposite ends of one diameter.
  return {2,
          {"2. " + Said(language, TextId::kDiagramStepPoints) + " X (σx; −τxy) = (" + NumberToText(in.sigmaX) + "; " + NumberToText(-in.tauXY) +
               "), Y (σy; τxy) = (" + NumberToText(in.sigmaY) + "; " + NumberToText(in.tauXY) + ")"}};
}

StepText Step3(const StressFigures& f, Language language) {
  const std::string title = "3. " + Said(language, TextId::kDiagramStepDiameter) + ": Bsr = (σx + σy)/2";
  if (!Printed(f, {Quantity::Bsr})) return {3, {title + ": " + Said(language, TextId::kDiagramStepNotReached)}, false};
  return {3, {title + " = " + Text(f, Quantity::Bsr)}};
}

StepText Step4(const StressFigures& f, Language language) {
  const std::string title = "4. " + Said(language, TextId::kDiagramStepRadius) + " R = T(max/min)";
  if (!Printed(f, {Quantity::TauExtreme})) return {4, {title + ": " + Said(language, TextId::kDiagramStepNotReached)}, false};
  const StressInputs& in = f.inputs;
  // The leg along the σ axis, in the report's arithmetic; finite wherever the
  // report printed R, which it computes from this very difference.
  const Real halfDifference = (in.sigmaX - in.sigmaY) / static_cast<Real>(2);
  // The brackets keep a negative leg readable under its square: 8, 12.6 and 4 give (−2.3)² + (4)²
  // = 21.29, so R is about 4.61.
  return {4,
          {title + ", R² = ((σx − σy)/2)² + τxy² = (" + NumberToText(halfDifference) + ")² + (" +
               NumberToText(in.tauXY) + ")²",
           "T(max/min) = " + Text(f, Quantity::TauExtreme)}};
}

StepText Step5(const StressFigures& f, Language language) {
  const std::string title = "5. B1 = Bsr + R, B2 = Bsr − R";
  if (!Printed(f, {Quantity::B1, Quantity::B2})) return {5, {title + ": " + Said(language, TextId::kDiagramStepNotReached)}, false};
  return {5,
          {title + ": B1 = " + Text(f, Quantity::B1) + ", B2 = " + Text(f, Quantity::B2),
           "Tmax, Tmin = ±T(max/min), " + Said(language, TextId::kDiagramStepAboveBelow)}};
}

StepText Step6(const StressFigures& f, Language language) {
  const std::string title = "6. " + Said(language, TextId::kDiagramStepArcToB1);
  // Only alfa1 decides whether this step was reached. For 8, 12.6 and 4 the formula gives 4 /
  // (14.91 − 12.6), about 1.73, so alfa1 is about 59.95°.
  if (!Printed(f, {Quantity::TanAlfa1, Quantity::Alfa1})) return {6, {title + ": " + Said(language, TextId::kDiagramStepNotReached)}, false};
  StepText text{6,
                {title + ":", "tg(alfa1) = τxy / (B1 − σy) = " + Text(f, Quantity::TanAlfa1) +
                                  "    => alfa1 = " + Text(f, Quantity::Alfa1) + "°"}};
  // The second principal angle is an extra line: without it the step still counts as reached and
  // ends after alfa1.
  if (Printed(f, {Quantity::TanAlfa2, Quantity::Alfa2})) {
    text.lines.push_back("tg(alfa2) = τxy / (B2 − σy) = " + Text(f, Quantity::TanAlfa2) +
                         "    => alfa2 = " + Text(f, Quantity::Alfa2) + "°");
  }
  return text;
}

StepText Step7(const StressFigures& f, Language language) {
  const std::string& at = f.inputs.alphaText;
  const std::string title = "7. " + Said(language, TextId::kDiagramStepRadiusToN);
  if (!Printed(f, {Quantity::Bn, Quantity::Tn})) return {7, {title + ": " + Said(language, TextId::kDiagramStepNotReached)}, false};
  // For 8, 12.6, 4 and α = 37° the formulas give Bn = 10.3 − 2.3·cos 74° + 4·sin 74°, about 13.51,
  // and Tn about −3.31. The angle in the brackets is the input's own text, not a number formatted
  // again.
  return {7,
          {title + ":", "Bn(" + at + ") = Bsr + (σx − σy)/2·cos 2α + τxy·sin 2α = " + Text(f, Quantity::Bn),
           "Tn(" + at + ") = (σx − σy)/2·sin 2α − τxy·cos 2α = " + Text(f, Quantity::Tn)}};
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new Part
// without a step. Moving a part to another step changes both StepView::shows and StepView::newest.
int StepAdding(Part part) {
  switch (part) {
    case Part::kGivenElement: return 1;
    case Part::kX:
    case Part::kY: return 2;
    case Part::kDiameter:
    case Part::kCentre: return 3;
    case Part::kCircle:
    case Part::kLegs: return 4;
    case Part::kB1:
    case Part::kB2:
    case Part::kShearPoints: return 5;
    case Part::kArcToB1:
    case Part::kPrincipalElement: return 6;
    case Part::kRadiusToN:
    case Part::kArcToN:
    case Part::kN:
    case Part::kTurnedElement: return 7;
  }
  return kStepCount;
}

int NextStep(int step) {
  // Any number outside 1 … kStepCount is taken as the whole picture, the same reading StepView's
  // constructor gives it.
  if (step < 1 || step > kStepCount) return 1;
  return step == kStepCount ? kAllSteps : step + 1;
}

int PreviousStep(int step) {
  if (step < 1 || step > kStepCount) return kStepCount;
  return step == 1 ? 1 : step - 1;
}

std::vector<StepText> StepTexts(const StressFigures& figures, int upTo, Language language) {
  // Entry k − 1 must be the function of step k: the number in the returned StepText is written
  // inside each function, not taken from this index.
  StepText (*const steps[kStepCount])(const StressFigures&, Language) = {Step1, Step2, Step3, Step4,
                                                                         Step5, Step6, Step7};
  std::vector<StepText> texts;
  // Bounded on both sides: an upTo below 1 gives an empty list, and one above kStepCount stops at
  // the last step instead of reading past the table.
  for (int k = 1; k <= upTo && k <= kStepCount; ++k) {
    texts.push_back(steps[k - 1](figures, language));
    for (std::string& line : texts.back().lines) line = InNotation(std::move(line), language);
  }
  return texts;
}

// Highlights go in through the same Layout calls as other strokes, so the label search also
// prefers places clear of them.
void HighlightLine(Layout& layout, Vec from, Vec to) { layout.line(from, to, {Role::kHighlight, kHighlightWidth}); }

void HighlightCircle(Layout& layout, Vec centre, double radius) {
  layout.circle(centre, radius, {Role::kHighlight, kHighlightWidth});
}

void HighlightArc(Layout& layout, Vec centre, double radius, double fromDegrees, double turn) {
  layout.arc(centre, radius, fromDegrees, turn, {Role::kHighlight, kHighlightWidth});
}

// The ring's stroke is 6 wide about a radius 4 beyond the marker's, so it covers from 1 to 7 units
// outside the dot's edge.
void HighlightPoint(Layout& layout, Vec at) { layout.circle(at, kMarkerRadius + 4, {Role::kHighlight, 6}); }

// Layout::polygon joins the last corner to the first, so the corners need not repeat the first
// one.
void HighlightOutline(Layout& layout, const std::vector<Vec>& corners) {
  layout.polygon(corners, {Role::kHighlight, kHighlightWidth}, Role::kHighlight);
}

}  // namespace veltara::diagram
