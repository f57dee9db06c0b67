// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a graded class, for the class report: how many got each
// quantity right, which named mistakes were made and how often, and how the
// grades spread. Plain C++, no Qt: the PDF and the page only show them.
//
// For a class of four where Bn was answered right twice, wrong once with τxy's
// sign flipped and left empty once:
//   shares     Bn: right 2, follow-on 0, answered 3, students 4 → 50 %
//   mistakes   {TauSignFlipped, 1}
//   histogram  percent 0–9.99… in bin 0, …, 90–100 in bin 9

#include <array>
#include <cstddef>
#include <vector>

#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"

namespace veltara::teacher {

struct QuantityShare {
  Quantity quantity;
  std::size_t right = 0;
  std::size_t followOn = 0;
  std::size_t answered = 0;  // cells that held something
  std::size_t students = 0;  // graded students for whom the quantity is defined

  double percentRight() const { return students > 0 ? 100.0 * static_cast<double>(right) / static_cast<double>(students) : 0; }
};

struct MistakeCount {
  Mistake mistake;
  std::size_t count = 0;
};

inline constexpr std::size_t kHistogramBins = 10;  // 10 % each; 100 % falls in the last

struct ClassStatistics {
  std::size_t graded = 0, unmatched = 0;
  double meanPercent = 0;
  std::vector<QuantityShare> shares;   // one per ClassAnswers::quantities
  std::vector<MistakeCount> mistakes;  // the named ones, most common first (ties in the self-check's order)
  std::array<std::size_t, kHistogramBins> histogram{};
};

ClassStatistics SummarizeClass(const ClassAnswers& answers, const ClassGrades& grades);

}  // namespace veltara::teacher
