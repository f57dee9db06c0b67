// SPDX-License-Identifier: GPL-3.0-or-later
// The two whole jobs: one report for the window's default values, and the
// teacher's answer key for every four-digit faculty number.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "teacher/answer_key.h"
#include "core/initial_values.h"
#include "core/number_text.h"
#include "core/stress_report.h"

namespace {

void BuildStressReportIn(benchmark::State& state, veltara::Language language) {
  const veltara::InitialValues values{"8", "12.6", "4", "37"};
  // A fault would cut the report short and make it look cheap.
  if (veltara::EndedByFault(veltara::BuildStressReport(values, language))) {
    state.SkipWithError("the default values end in a fault");
    return;
  }
  for (auto _ : state) {
    veltara::Report report = veltara::BuildStressReport(values, language);
    benchmark::DoNotOptimize(report.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_BuildStressReport(benchmark::State& state) { BuildStressReportIn(state, veltara::Language::kBulgarian); }

// The English report: its words are joined at compile time as the default's
// are, so it must cost what that does.
void BM_BuildStressReportEnglish(benchmark::State& state) { BuildStressReportIn(state, veltara::Language::kEnglish); }

// What formatting alone costs in that report: its 17 numbers, the 14 it
// computes and the α it quotes three times, each through NumberToText (α
// counted as if formatted). main.cpp sets the whole report against this.
void BM_ReportNumbers(benchmark::State& state) {
  const veltara::InitialValues values{"8", "12.6", "4", "37"};
  const veltara::StressFigures figures = veltara::SolveStressFigures(values);
  std::vector<veltara::Real> numbers(3, figures.inputs.alpha);
  for (const std::optional<veltara::Real>& value : figures.values) numbers.push_back(value.value());
  for (auto _ : state) {
    for (const veltara::Real& number : numbers) {
      std::string text = veltara::NumberToText(number);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
}

constexpr int kFacultyNumbers = 10000;

// "0000" … "9999", one a line, as a class list would be fed to the tool.
std::string AllFacultyNumbers() {
  std::string text;
  char line[8];
  for (int n = 0; n < kFacultyNumbers; ++n) {
    std::snprintf(line, sizeof line, "%04d\n", n);
    text += line;
  }
  return text;
}

// The stream is rebuilt each time because reading consumes it; that costs
// little next to 10,000 reports. The flush only counts, so no I/O is timed.
void BM_AnswerKey(benchmark::State& state) {
  const std::string input = AllFacultyNumbers();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream in(input);
    std::string out;
    bytes = 0;
    veltara::teacher::WriteAnswerKey(in, out, [&bytes](const std::string& chunk) { bytes += chunk.size(); });
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kFacultyNumbers);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_BuildStressReport)->Name("BuildStressReport");
BENCHMARK(BM_BuildStressReportEnglish)->Name("BuildStressReportEnglish");
BENCHMARK(BM_ReportNumbers)->Name("ReportNumbers");
BENCHMARK(BM_AnswerKey)->Name("AnswerKey")->Unit(benchmark::kMillisecond);
