// SPDX-License-Identifier: GPL-3.0-or-later
// report_figures: the printed numbers of many reports, one report a line, for
// comparing two builds (bench/arithmetic_difference.sh). Reads exercises
// "SIGMA_X SIGMA_Y TAU_XY ALPHA" one a line from standard input and writes,
// for each, the 14 numbers the report prints, tab-separated in the order of
// Quantity ('-' for one a fault dropped), or the conversion's failure.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/stress_report.h"

int main() {
  veltara::SetArithmeticMode();
  std::ios::sync_with_stdio(false);
  std::string line, out;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    veltara::InitialValues exercise;
    words >> exercise.sigmaX >> exercise.sigmaY >> exercise.tauXY >> exercise.alpha;
    out.clear();
    try {
      const veltara::StressFigures figures = veltara::SolveStressFigures(exercise);
      for (const auto& printed : figures.printed) {
        if (!out.empty()) out += '\t';
        out += printed ? *printed : "-";
      }
    } catch (const veltara::Exception& error) {
      out = error.message();
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
}
