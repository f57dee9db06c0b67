// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/class_statistics.h"

#include <algorithm>

namespace veltara::teacher {

ClassStatistics SummarizeClass(const ClassAnswers& answers, const ClassGrades& grades) {
  ClassStatistics statistics;
  statistics.graded = grades.graded.size();
  statistics.unmatched = grades.unmatched.size();
  for (const Quantity quantity : answers.quantities) statistics.shares.push_back({quantity});
  std::vector<MistakeCount> mistakes;
  double percents = 0;
  for (const StudentGrade& grade : grades.graded) {
    const double percent = grade.percent();
    percents += percent;
    // 87 % gives 8.7 and falls in bin 8; 100 % gives 10 and is clamped to bin 9, which keeps the
    // index inside the array.
    const auto bin = static_cast<std::size_t>(std::clamp(percent / 10, 0.0, static_cast<double>(kHistogramBins - 1)));
    ++statistics.histogram[bin];
    for (std::size_t i = 0; i < grade.answers.size(); ++i) {
      const AnswerGrade& answer = grade.answers[i];
      QuantityShare& share = statistics.shares[i];
      // Skipped before `students` grows, so an undefined quantity does not lower its share of
      // right answers.
      if (answer.outcome == Outcome::kNotDefined) continue;
      ++share.students;
      if (answer.outcome != Outcome::kNotAnswered) ++share.answered;
      if (answer.outcome == Outcome::kRight) ++share.right;
      if (answer.outcome == Outcome::kFollowOn) ++share.followOn;
      if (answer.outcome != Outcome::kWrong || answer.check.mistake == Mistake::None) continue;
      const auto known = std::find_if(mistakes.begin(), mistakes.end(),
                                      [&](const MistakeCount& m) { return m.mistake == answer.check.mistake; });
      if (known == mistakes.end()) {
        mistakes.push_back({answer.check.mistake, 1});
      } else {
        ++known->count;
      }
    }
  }
  // Each mistake has one entry, so count and then enum order settle every position.
  std::stable_sort(mistakes.begin(), mistakes.end(), [](const MistakeCount& a, const MistakeCount& b) {
    return a.count > b.count || (a.count == b.count && a.mistake < b.mistake);
  });
  statistics.mistakes = std::move(mistakes);
  statistics.meanPercent = statistics.graded > 0 ? percents / static_cast<double>(statistics.graded) : 0;
  return statistics;
}

}  // namespace veltara::teacher
