// SPDX-License-Identifier: GPL-3.0-or-later
// Sections 4 and 5 beside the report they follow (BuildStressReport in
// report_bench.cpp): the default exercise's plane state, whose shear-free z
// gives its roots by the report's formulas, and a state with every shear,
// which takes the deviator's trigonometric solution and Newton's steps.

#include <benchmark/benchmark.h>

#include "core/stress_report.h"
#include "core/stress_space.h"

namespace {

void BM_BuildSpaceSections(benchmark::State& state, const veltara::SpaceTexts& texts) {
  // A fault would cut the sections short and make them look cheap.
  if (veltara::EndedByFault(veltara::BuildSpaceSections(texts))) {
    state.SkipWithError("the state ends in a fault");
    return;
  }
  for (auto _ : state) {
    veltara::Report sections = veltara::BuildSpaceSections(texts);
    benchmark::DoNotOptimize(sections.data());
  }
  state.SetItemsProcessed(state.iterations());
}

veltara::SpaceTexts PlaneExercise() {
  veltara::SpaceTexts texts = veltara::PlaneSpaceTexts({"8", "12.6", "4", "37"});
  texts.allowable = "160";
  return texts;
}

veltara::SpaceTexts EveryShear() {
  return {"100", "-20.5", "30", "40", "-12.6", "8", "0.3", "0.8", "160"};
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildSpaceSections, plane, PlaneExercise())->Name("BuildSpaceSections/plane");
BENCHMARK_CAPTURE(BM_BuildSpaceSections, every_shear, EveryShear())->Name("BuildSpaceSections/every_shear");
