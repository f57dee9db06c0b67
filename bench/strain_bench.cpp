// SPDX-License-Identifier: GPL-3.0-or-later
// Section 6 of a rosette with E and ν, beside formatting the numbers it
// prints: the section must cost at most twice its numbers, as the report does
// (main.cpp sets the pair against each other).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/strain_section.h"

namespace {

// A rosette of three angles, so that the general system is solved, with a
// line at θ and Hooke's law: every line the section has.
const veltara::StrainTexts kRosette{"30/75/120", "-640", "600", "1000", "37", "70000", "0.33"};

// The delta rosette, the commonest, solved by its closed form.
const veltara::StrainTexts kDelta{"delta", "-640", "600", "1000", "37", "70000", "0.33"};

void StrainSectionIn(benchmark::State& state, veltara::Language language, const veltara::StrainTexts& texts = kRosette) {
  if (veltara::EndedByFault(veltara::BuildStrainSection(texts, language))) {
    state.SkipWithError("the rosette ends in a fault");
    return;
  }
  for (auto _ : state) {
    veltara::Report section = veltara::BuildStrainSection(texts, language);
    benchmark::DoNotOptimize(section.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StrainSection(benchmark::State& state) { StrainSectionIn(state, veltara::Language::kBulgarian); }
void BM_StrainSectionEnglish(benchmark::State& state) { StrainSectionIn(state, veltara::Language::kEnglish); }

// Its printed numbers alone, each through NumberToText: those it computes,
// the five inputs it quotes (the three readings, E and ν), and θ counted as
// formatted for each of the four lines that quote it, as the report's
// benchmark counts α.
void BM_StrainSectionDelta(benchmark::State& state) {
  StrainSectionIn(state, veltara::Language::kBulgarian, kDelta);
}

void NumbersOf(benchmark::State& state, const veltara::StrainTexts& texts) {
  const veltara::StrainFigures figures = veltara::SolveStrainFigures(texts);
  std::vector<veltara::Real> numbers(figures.inputs.readings.begin(), figures.inputs.readings.end());
  numbers.push_back(*figures.inputs.e);
  numbers.push_back(*figures.inputs.nu);
  numbers.insert(numbers.end(), 4, *figures.inputs.theta);
  for (const std::optional<veltara::Real>& value : figures.values) {
    if (value) numbers.push_back(*value);
  }
  for (auto _ : state) {
    for (const veltara::Real& number : numbers) {
      std::string text = veltara::NumberToText(number);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_StrainNumbers(benchmark::State& state) { NumbersOf(state, kRosette); }
void BM_StrainNumbersDelta(benchmark::State& state) { NumbersOf(state, kDelta); }

}  // namespace

BENCHMARK(BM_StrainSection)->Name("StrainSection");
BENCHMARK(BM_StrainSectionEnglish)->Name("StrainSectionEnglish");
BENCHMARK(BM_StrainNumbers)->Name("StrainNumbers");
BENCHMARK(BM_StrainSectionDelta)->Name("StrainSectionDelta");
BENCHMARK(BM_StrainNumbersDelta)->Name("StrainNumbersDelta");
