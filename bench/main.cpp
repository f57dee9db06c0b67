// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks and then states the figures they exist for: how long the
// core's conversions take relative to glibc's on the same inputs, and what a
// whole report costs next to formatting its numbers. The ratios and their
// goals are printed here, in C++, so that reading a run needs no script.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Each (ours, reference) pair of benchmark names, with the ratio to stay
// within: the conversions against glibc's on the same inputs, and a whole
// report against formatting its numbers alone (what it cannot do without).
struct Pair {
  const char* ours;
  const char* reference;
  double goal;
};
const Pair kPairs[] = {
    {"NumberToText", "snprintf", 0.2},
    {"TextToNumber", "strtold", 0.5},
    {"BuildStressReport", "ReportNumbers", 2.0},
    {"BuildStressReportEnglish", "ReportNumbers", 2.0},
    {"StrainSection", "StrainNumbers", 2.0},
    {"StrainSectionEnglish", "StrainNumbers", 2.0},
    {"StrainSectionDelta", "StrainNumbersDelta", 2.0},
    // Correct rounding in integers may cost some time over the FPU's own
    // extended arithmetic, but a report's SinCos and two ArcTans must stay
    // within about a microsecond.
    {"SoftSinCos", "sincosl", 6.0},
    {"SoftArcTan", "atanl", 6.0},
};

// The console output as usual, plus one time per benchmark to compare
// afterwards: the median when --benchmark_repetitions asks for several runs
// (one slow run should not decide a ratio), otherwise the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.error_occurred || !(median || single)) continue;
      const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string& name = run.run_name.function_name;
      if (!timings_.count(name)) order_.push_back(name);
      Timing& timing = timings_[name];
      timing.realNs = run.GetAdjustedRealTime() * toNs;
      timing.cpuNs = run.GetAdjustedCPUTime() * toNs;
      // items_per_second is already a rate here (CPU time based).
      if (auto items = run.counters.find("items_per_second"); items != run.counters.end())
        timing.itemNs = 1e9 / items->second.value;
    }
  }

  // Written to the console output's stream, after its table.
  void PrintSummary() {
    std::ostream& out = GetOutputStream();
    out << '\n';
    for (const std::string& name : order_)
      if (const Timing& timing = timings_[name]; timing.itemNs > 0)
        out << Format("per item %-18s %10.1f ns\n", name.c_str(), timing.itemNs);
    // Both sides of a pair do one unit of the same work per iteration (the
    // same inputs, or one report), so the ratio of their times per iteration
    // is the ratio per item. The CPU time decides: the runs are single-
    // threaded and it is the steadier figure under load; the real-time ratio
    // is shown to make a disagreement visible.
    for (const auto& [ours, theirs, goal] : kPairs) {
      auto a = timings_.find(ours), b = timings_.find(theirs);
      if (a == timings_.end() || b == timings_.end()) continue;  // filtered out or skipped
      const double ratio = a->second.cpuNs / b->second.cpuNs;
      const double realRatio = a->second.realNs / b->second.realNs;
      out << Format("ratio %s/%s: %.2f (real time %.2f; goal <= %.2f: %s)\n", ours, theirs, ratio,
                    realRatio, goal, ratio <= goal ? "met" : "NOT met");
    }
    out.flush();
  }

 private:
  struct Timing {
    double realNs = 0, cpuNs = 0, itemNs = 0;
  };
  std::map<std::string, Timing> timings_;
  std::vector<std::string> order_;  // as run, for the summary
};

}  // namespace

int main(int argc, char** argv) {
  // The core computes in this mode only; conversions run outside it would
  // print other digits and take other paths.
  veltara::SetArithmeticMode();
  veltara::SetDecimalSeparator(U'.');

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Colour only on a terminal, as the library's own console output does.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                               : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
