// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers a section of the report prints, in one shape for every section
// (StressFigures of the plane report, SpaceFigures of the state in space):
// each quantity as printed and as the extended value it was printed from,
// beside the inputs as the section converted them. A quantity whose line a
// fault dropped, or that the section does not print, has neither. The
// sinks of report_writing.h fill it.
//
// A public header of its own, apart from report_writing.h, because the
// sections' public headers name their figures and report_writing.h is the
// core's internal writing.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/real.h"

namespace veltara {

// Q is the section's enum of quantities (0 … N − 1), Inputs its converted
// inputs. A section that tells more than its numbers (the state in space's
// verdicts) derives from it.
template <class Q, std::size_t N, class Inputs>
struct SectionFigures {
  Inputs inputs;
  std::array<std::optional<std::string>, N> printed;
  std::array<std::optional<Real>, N> values;
  bool complete = false;  // false when a fault ended the section

  const std::optional<std::string>& operator[](Q q) const { return printed[static_cast<std::size_t>(q)]; }
  const std::optional<Real>& value(Q q) const { return values[static_cast<std::size_t>(q)]; }
  bool has(Q q) const { return printed[static_cast<std::size_t>(q)].has_value(); }
  bool operator==(const SectionFigures&) const = default;
};

}  // namespace veltara
