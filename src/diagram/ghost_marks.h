// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A student's wrong answers on the circle, after a self-check: each a hollow
// mark where the student's value stands, named with a prime, and a legend
// line with the self-check's verdict and its named mistake. The picture shows
// the solution beside them; only the self-check window keeps it hidden.
//
// Each answer is judged here against the picture's own figures (JudgeAnswer),
// so a front end passes what the student typed and nothing else; right
// answers, answers not defined for the exercise and texts that are no number
// leave no mark. Where the marks stand:
//   B1, B2, Bsr         on the σ axis                  B1′, B2′, C′
//   T(max/min)          above the centre, at T′         Tmax′
//   Bn, Tn              N′ = (Bn′; Tn′), the right value for the one not wrong
//   alfa1, alfa2        on the circle, X turned by 2·alfa′    2·alfa1′, 2·alfa2′
// A value beyond the picture's view stands at its edge.
//
//   exercise 8, 12.6, 4, 37; B1 "15" → B1′ at (15; 0),
//     "B1′ = 15: [X] грешно: закръглено е твърде грубо (…)" in the legend

#include <string>
#include <vector>

#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

namespace veltara::diagram {

struct GhostMark {
  Point at;              // scaled, as the model's points
  std::string name;      // "B1′", "N′", …
  std::string legend;    // the value and the verdict with its mistake, bilingual
};

// The verdicts are said in `language`, the view's.
std::vector<GhostMark> GhostMarks(const MohrModel& model, const std::vector<GhostAnswer>& answers,
                                  Language language = Language::kBulgarian);

}  // namespace veltara::diagram
