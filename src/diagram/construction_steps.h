// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mohr's circle built in the order a student draws it, seven steps, each
// adding its parts to the picture with its formula and the report's numbers:
//
//   1  the element with σx, σy, τxy, and the sign convention in words
//   2  the points X (σx; −τxy) and Y (σy; τxy)
//   3  the diameter XY and the centre C, Bsr = (σx + σy)/2
//   4  the circle: R = T(max/min), the hypotenuse of the legs (σx − σy)/2 and τxy
//   5  B1 and B2 on the σ axis, Tmax and Tmin at the top and bottom
//   6  the arc 2·alfa1 from X to B1, and the element turned by alfa1
//   7  the radius turned by 2α from X to N (Bn; Tn), and the element at α
//
// Step k shows steps 1 … k; the parts step k adds are its newest, drawn on a
// highlight. The legend is the steps' texts, so an answer stays hidden until
// its step. A step whose numbers the report never printed (a calculation
// fault ended it first) says so in words where its numbers would stand.
//
//   StepView(3).shows(Part::kCentre) → true, newest(Part::kCentre) → true
//   StepView(3).shows(Part::kCircle) → false
//   StepView(kAllSteps): every part of today's picture, nothing highlighted
//   StepTexts(figures of 8, 12.6, 4, 37; 3)[2].lines[0]
//     → "3. Диаметър XY, център C (Diametyr XY, centyr C): Bsr = (σx + σy)/2 = 10.3"

#include <string>
#include <vector>

#include "core/stress_report.h"
#include "diagram/mohr_layout.h"
#include "diagram/label_placer.h"

namespace veltara::diagram {

inline constexpr int kStepCount = 7;

// What the picture is made of, each part added by one step.
enum class Part {
  kGivenElement,      // 1
  kX, kY,             // 2
  kDiameter, kCentre, // 3
  kCircle, kLegs,     // 4: the legs are the construction's own, not in the whole picture
  kB1, kB2, kShearPoints,              // 5
  kArcToB1, kPrincipalElement,         // 6
  kRadiusToN, kArcToN, kN, kTurnedElement,  // 7
};

// The step that adds `part`.
int StepAdding(Part part);

// "Previous" and "Next": through steps 1 … 7, and the whole picture
// (kAllSteps) after the last; "Next" from the whole picture starts again at
// step 1, "Previous" from it goes to step 7. Each stays at its end.
//   NextStep(3) → 4      NextStep(7) → kAllSteps      NextStep(kAllSteps) → 1
//   PreviousStep(1) → 1  PreviousStep(kAllSteps) → 7
int NextStep(int step);
int PreviousStep(int step);

// Which parts a picture shows at a step, and which of them are its newest.
class StepView {
 public:
  // A step of 1 … kStepCount; any other (kAllSteps) is the whole picture.
  explicit StepView(int step) : step_(step >= 1 && step <= kStepCount ? step : 0) {}

  bool whole() const { return step_ == 0; }
  int step() const { return step_; }
  bool shows(Part part) const {
    if (whole()) return part != Part::kLegs;
    return StepAdding(part) <= step_;
  }
  bool newest(Part part) const { return !whole() && StepAdding(part) == step_; }

 private:
  int step_;
};

// One step's text in the legend: its lines, the first led by the step's
// number; `reached` is false when the report ended before the step's numbers.
struct StepText {
  int step = 0;
  std::vector<std::string> lines;
  bool reached = true;
};

// The texts of steps 1 … upTo (1 … kStepCount), with the report's numbers as
// it prints them, their words in `language`.
std::vector<StepText> StepTexts(const StressFigures& figures, int upTo, Language language = Language::kBulgarian);

// The highlight beneath a newest part, laid out before the part itself so
// that the part is painted over it.
void HighlightLine(Layout& layout, Vec from, Vec to);
void HighlightCircle(Layout& layout, Vec centre, double radius);
void HighlightArc(Layout& layout, Vec centre, double radius, double fromDegrees, double turn);
void HighlightPoint(Layout& layout, Vec at);
void HighlightOutline(Layout& layout, const std::vector<Vec>& corners);

}  // namespace veltara::diagram
