// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report_addition.h"

#include <algorithm>

namespace veltara {

AdditionPlan PlanAddition(const std::vector<std::string>& report, const std::vector<std::string>& added) {
  const AdditionPlan atTheEnd{added.empty() ? AdditionKind::kAdded : AdditionKind::kAppendedAfterChange,
                              report.size(), 0};
  if (added.empty() || added.size() > report.size()) return atTheEnd;
  // From the end: of two unchanged copies, the later is the last addition.
  const auto found = std::find_end(report.begin(), report.end(), added.begin(), added.end());
  if (found == report.end()) return atTheEnd;
  return {AdditionKind::kReplaced, static_cast<std::size_t>(found - report.begin()), added.size()};
}

std::string AdditionNote(AdditionKind kind) {
  switch (kind) {
    case AdditionKind::kAdded:
      return "Разделите са добавени в края на отчета.\n(Razdelite sa dobaveni v kraq na ot4eta.)";
    case AdditionKind::kReplaced:
      return "Добавените преди раздели в отчета са заменени с тези.\n"
             "(Dobavenite predi razdeli v ot4eta sa zameneni s tezi.)";
    case AdditionKind::kAppendedAfterChange:
      return "Добавените преди раздели са променени или ги няма в отчета, затова тези са добавени в края му.\n"
             "(Dobavenite predi razdeli sa promeneni ili gi nqma v ot4eta, zatova tezi sa dobaveni v kraq mu.)";
  }
  return {};
}

}  // namespace veltara
